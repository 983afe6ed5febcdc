// The engine's hot drawing paths beside the same operation done by pixman on the same sizes.
// Sizes: a 240 x 400 display and a 1920 x 1080 screen (the blur also at the 720 x 400 panorama).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <random>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/gfx_engine.h"
#include "graphics/present_target.h"
#include "graphics/shade.h"

namespace {

class NullTarget : public PresentTarget {
  public:
    NullTarget(int w, int h) : w_(w), h_(h) {}
    int ClientWidth() const override { return w_; }
    int ClientHeight() const override { return h_; }
    void PresentPixels(const uint32_t*, int, int, int, int, int, int, int, int, int) override {}
    int w_, h_;
};

void InitEngine(int w, int h) {
    static NullTarget* target = nullptr;
    delete target;
    target = new NullTarget(w, h);
    GfxInit(target);
}

// Random colours and opacities: the worst case for the kernels' shortcuts.
void RandomSurface(CSurface& s, int w, int h, bool alpha) {
    std::mt19937 rng(42);
    s.Create(w, h, alpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.Row(y)[x] = rng() & 0x00FFFFFF;
            if (alpha) s.AlphaRow(y)[x] = uint8_t(rng());
        }
}

// Premultiplied a8r8g8b8 (or x8r8g8b8) pixels for pixman.
struct PixmanImage {
    PixmanImage(int w, int h, bool alpha) : bits(size_t(w) * h) {
        std::mt19937 rng(42);
        for (auto& p : bits) {
            const uint32_t c = rng(), a = alpha ? (rng() & 0xFF) : 255;
            const uint32_t r = ((c >> 16) & 0xFF) * a / 255, g = ((c >> 8) & 0xFF) * a / 255,
                           b = (c & 0xFF) * a / 255;
            p = a << 24 | r << 16 | g << 8 | b;
        }
        image = pixman_image_create_bits(alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, w, h,
                                         bits.data(), w * 4);
    }
    ~PixmanImage() { pixman_image_unref(image); }
    std::vector<uint32_t> bits;
    pixman_image_t* image;
};

void SetPixels(benchmark::State& state, int64_t pixels) {
    state.counters["ns_per_pixel"] =
        benchmark::Counter(double(pixels) * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({240, 400})->Args({1920, 1080});
}

// Draw of a surface with alpha onto the back buffer (Lerp).
void BM_Ours_DrawAlphaOntoBackBuffer(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src;
    RandomSurface(src, w, h, true);
    for (auto _ : state) {
        Draw(src, 0, 0, nullptr, 255);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_DrawAlphaOntoBackBuffer)->Apply(Sizes);

void BM_Pixman_OverOntoOpaque(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    PixmanImage src(w, h, true), dst(w, h, false);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w,
                                 h);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Pixman_OverOntoOpaque)->Apply(Sizes);

// Draw alpha onto alpha (Over). Repeated draws leave about half the destination opaque, in no
// long runs, so this measures the dividing path.
void BM_Ours_DrawAlphaOntoAlpha(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src, dst;
    RandomSurface(src, w, h, true);
    RandomSurface(dst, w, h, true);
    for (auto _ : state) {
        Draw(src, 0, 0, &dst, 255);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_DrawAlphaOntoAlpha)->Apply(Sizes);

// The same blend through the SSE2 kernel alone, as on a processor without AVX2.
void BM_Ours_OverRowsSse2Only(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    CSurface src, dst;
    RandomSurface(src, w, h, true);
    RandomSurface(dst, w, h, true);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y) {
            rows::OverPortable(dst.Row(y), dst.AlphaRow(y), src.Row(y), src.AlphaRow(y), w, 255);
        }
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_OverRowsSse2Only)->Apply(Sizes);

void BM_Pixman_OverOntoAlpha(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    PixmanImage src(w, h, true), dst(w, h, true);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w,
                                 h);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Pixman_OverOntoAlpha)->Apply(Sizes);

// DrawScaled bilinear: a half-size source with alpha enlarged onto the whole back buffer.
void BM_Ours_DrawScaledBilinear(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src;
    RandomSurface(src, w / 2, h / 2, true);
    for (auto _ : state) {
        DrawScaled(src, 0, 0, w, h, nullptr, 255);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_DrawScaledBilinear)->Apply(Sizes);

void BM_Pixman_ScaledBilinear(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    PixmanImage src(w / 2, h / 2, true), dst(w, h, false);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src.image, &t);
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src.image, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w,
                                 h);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Pixman_ScaledBilinear)->Apply(Sizes);

void BlurSizes(benchmark::internal::Benchmark* b) {
    b->Args({240, 400})->Args({720, 400})->Args({1920, 1080});
}

// Blur radius 3 (three four-tap passes per plane) of an opaque panorama.
void BM_Ours_BlurRadius3(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    CSurface s;
    RandomSurface(s, w, h, false);
    for (auto _ : state) {
        Blur(&s, 3);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_BlurRadius3)->Apply(BlurSizes);

// pixman's nearest equivalent: three 3 x 3 convolutions (nine taps each) into a second image.
void BM_Pixman_Convolution3x3Times3(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    PixmanImage a(w, h, false), b(w, h, false);
    std::vector<pixman_fixed_t> params = {pixman_int_to_fixed(3), pixman_int_to_fixed(3)};
    for (int i = 0; i < 9; ++i) params.push_back(pixman_double_to_fixed(1.0 / 9));
    for (auto* img : {a.image, b.image}) {
        pixman_image_set_filter(img, PIXMAN_FILTER_CONVOLUTION, params.data(), int(params.size()));
        pixman_image_set_repeat(img, PIXMAN_REPEAT_PAD);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, a.image, nullptr, b.image, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_composite32(PIXMAN_OP_SRC, b.image, nullptr, a.image, 0, 0, 0, 0, 0, 0, w, h);
        pixman_image_composite32(PIXMAN_OP_SRC, a.image, nullptr, b.image, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Pixman_Convolution3x3Times3)->Apply(BlurSizes);

// Shade of the back buffer (time-of-day darkening).
void BM_Ours_ShadeBackBuffer(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src;
    RandomSurface(src, w, h, false);
    Draw(src, 0, 0, nullptr, 255);
    for (auto _ : state) {
        Shade(nullptr, 3);  // a light level keeps the picture from going black over the run
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_ShadeBackBuffer)->Apply(Sizes);

void BM_Pixman_SolidBlackOver(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    PixmanImage dst(w, h, false);
    const pixman_color_t black{0, 0, 0, 0x0300};
    pixman_image_t* solid = pixman_image_create_solid_fill(&black);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, dst.image, 0, 0, 0, 0, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(solid);
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Pixman_SolidBlackOver)->Apply(Sizes);

}  // namespace
