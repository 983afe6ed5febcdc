// The engine's hot drawing paths beside the same operation done by pixman on the same sizes.
// Sizes: a 240 x 400 display and a 1920 x 1080 screen (the blur also at the 720 x 400 panorama).
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blend_rows_avx2.h"
#include "graphics/blur.h"
#include "graphics/draw.h"
#include "graphics/fade.h"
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

enum Content { kRandom = 0, kClouds = 1 };
void ContentSurface(CSurface& s, int w, int h, Content content, uint32_t seed);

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

// The same blend through the AVX2 kernel, as on a processor without AVX-512.
void BM_Ours_OverRowsAvx2Only(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    CSurface src, dst;
    ContentSurface(src, w, h, Content(state.range(2)), 42);
    ContentSurface(dst, w, h, Content(state.range(2)), 7);
    for (auto _ : state) {
        for (int y = 0; y < h; ++y) {
            uint32_t* d = dst.Row(y);
            uint8_t* da = dst.AlphaRow(y);
            const int done =
                rows::CpuHasAvx2() ? rows::OverAvx2(d, da, src.Row(y), src.AlphaRow(y), w, 255) : 0;
            rows::OverPortable(d + done, da + done, src.Row(y) + done, src.AlphaRow(y) + done,
                               w - done, 255);
        }
        benchmark::ClobberMemory();
    }
    SetPixels(state, int64_t(w) * h);
}
BENCHMARK(BM_Ours_OverRowsAvx2Only)
    ->Args({240, 400, kRandom})
    ->Args({1920, 1080, kRandom})
    ->Args({240, 400, kClouds})
    ->Args({1920, 1080, kClouds});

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

// Side by side: each iteration runs our operation and pixman's on the same content, one after
// the other, so both see the same load of a shared machine. The counters give both times per
// pixel and their ratio (ours / pixman; at most 1 is the goal). Content 0 is random colours and
// opacities (no run is transparent or opaque), content 1 a cloud layer: soft-edged white blobs
// with long transparent and opaque runs, as the scene draws them.

void CloudSurface(CSurface& s, int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    s.Create(w, h, true);
    struct Blob {
        float x, y, rx, ry;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 12; ++i) {
        blobs.push_back({float(rng() % uint32_t(w)), float(rng() % uint32_t(h)),
                         float(w) * (0.05f + float(rng() % 100) / 800), float(h) * 0.08f});
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float cover = 0;  // 1 inside a blob, falling to 0 over an edge of about 12 pixels
            for (const Blob& b : blobs) {
                const float dx = (float(x) - b.x) / b.rx, dy = (float(y) - b.y) / b.ry;
                const float edge = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(b.rx, b.ry) / 12;
                cover = std::max(cover, std::min(1.0f, edge));
            }
            const uint32_t grey = 200 + rng() % 56;
            s.Row(y)[x] = grey * 0x010101u;
            s.AlphaRow(y)[x] = uint8_t(cover * 255);
        }
}

void ContentSurface(CSurface& s, int w, int h, Content content, uint32_t seed) {
    if (content == kClouds) {
        CloudSurface(s, w, h, seed);
        return;
    }
    std::mt19937 rng(seed);
    s.Create(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.Row(y)[x] = rng() & 0x00FFFFFF;
            s.AlphaRow(y)[x] = uint8_t(rng());
        }
}

// A surface's content as a pixman image (premultiplied; x8r8g8b8 without alpha plane).
struct PixmanCopy {
    explicit PixmanCopy(const CSurface& s) : bits(size_t(s.Width()) * s.Height()) {
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const uint32_t c = s.Row(y)[x], a = s.HasAlpha() ? s.AlphaRow(y)[x] : 255;
                const uint32_t r = ((c >> 16) & 0xFF) * a / 255, g = ((c >> 8) & 0xFF) * a / 255,
                               b = (c & 0xFF) * a / 255;
                bits[size_t(y) * s.Width() + x] = a << 24 | r << 16 | g << 8 | b;
            }
        image = pixman_image_create_bits(s.HasAlpha() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8,
                                         s.Width(), s.Height(), bits.data(), s.Width() * 4);
    }
    ~PixmanCopy() { pixman_image_unref(image); }
    std::vector<uint32_t> bits;
    pixman_image_t* image;
};

// The counters are medians of the single iterations, which a shared machine's preemptions move
// far less than means.
template <class Ours, class Theirs>
void VersusPixman(benchmark::State& state, int64_t pixels, Ours ours, Theirs theirs) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> oursNs, theirsNs;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        theirs();
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        oursNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        theirsNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
        state.SetIterationTime(oursNs.back() * 1e-9);
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    const double a = median(oursNs), b = median(theirsNs);
    state.counters["ours_ns_px"] = a / double(pixels);
    state.counters["pixman_ns_px"] = b / double(pixels);
    state.counters["vs_pixman"] = a / b;
}

void VersusArgs(benchmark::internal::Benchmark* b) {
    for (int content : {kRandom, kClouds}) {
        b->Args({240, 400, content})->Args({1920, 1080, content});
    }
    b->ArgNames({"w", "h", "clouds"})->UseManualTime();
}

void Composite(pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst,
               int w, int h) {
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, w, h);
}

// Draw of a surface with alpha onto the opaque back buffer (Lerp) / pixman's over onto x8r8g8b8.
void BM_VsPixman_DrawOntoBackBuffer(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src, back;
    ContentSurface(src, w, h, Content(state.range(2)), 42);
    RandomSurface(back, w, h, false);
    Draw(back, 0, 0, nullptr, 255);
    PixmanCopy ps(src), pd(back);
    VersusPixman(
        state, int64_t(w) * h, [&] { Draw(src, 0, 0, nullptr, 255); },
        [&] { Composite(PIXMAN_OP_OVER, ps.image, nullptr, pd.image, w, h); });
}
BENCHMARK(BM_VsPixman_DrawOntoBackBuffer)->Apply(VersusArgs);

// Draw alpha onto alpha (Over) / pixman's over onto a8r8g8b8. The destination is a second layer
// of the same kind; repeated draws make it more opaque for both.
void BM_VsPixman_DrawOntoAlpha(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src, dst;
    ContentSurface(src, w, h, Content(state.range(2)), 42);
    ContentSurface(dst, w, h, Content(state.range(2)), 7);
    PixmanCopy ps(src), pd(dst);
    VersusPixman(
        state, int64_t(w) * h, [&] { Draw(src, 0, 0, &dst, 255); },
        [&] { Composite(PIXMAN_OP_OVER, ps.image, nullptr, pd.image, w, h); });
}
BENCHMARK(BM_VsPixman_DrawOntoAlpha)->Apply(VersusArgs);

// Bilinear DrawScaled of a half-size source onto the whole back buffer / pixman's bilinear over.
void BM_VsPixman_DrawScaledBilinear(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src, back;
    ContentSurface(src, w / 2, h / 2, Content(state.range(2)), 42);
    RandomSurface(back, w, h, false);
    Draw(back, 0, 0, nullptr, 255);
    PixmanCopy ps(src), pd(back);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(ps.image, &t);
    pixman_image_set_filter(ps.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(ps.image, PIXMAN_REPEAT_PAD);
    VersusPixman(
        state, int64_t(w) * h, [&] { DrawScaled(src, 0, 0, w, h, nullptr, 255); },
        [&] { Composite(PIXMAN_OP_OVER, ps.image, nullptr, pd.image, w, h); });
}
BENCHMARK(BM_VsPixman_DrawScaledBilinear)->Apply(VersusArgs);

// DrawFaded onto the back buffer / pixman's over through an a8 mask holding the same ramp.
void BM_VsPixman_DrawFaded(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface src, back, ramp;
    ContentSurface(src, w, h, Content(state.range(2)), 42);
    RandomSurface(back, w, h, false);
    Draw(back, 0, 0, nullptr, 255);
    PixmanCopy ps(src), pd(back);
    std::vector<uint8_t> mask(size_t((w + 3) & ~3) * h);
    const int q = w / 4, stride = (w + 3) & ~3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int j = std::min(x, w - 1 - x);
            mask[size_t(y) * stride + x] = uint8_t(j < q ? (2 * j * 200 + q) / (2 * q) : 200);
        }
    pixman_image_t* pm =
        pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(mask.data()), stride);
    VersusPixman(
        state, int64_t(w) * h, [&] { DrawFaded(src, 0, 0, 200); },
        [&] { Composite(PIXMAN_OP_OVER, ps.image, pm, pd.image, w, h); });
    pixman_image_unref(pm);
}
BENCHMARK(BM_VsPixman_DrawFaded)->Apply(VersusArgs);

// Shade of the back buffer / pixman's over of a solid, nearly transparent black.
void BM_VsPixman_Shade(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    InitEngine(w, h);
    CSurface back;
    RandomSurface(back, w, h, false);
    Draw(back, 0, 0, nullptr, 255);
    PixmanCopy pd(back);
    const pixman_color_t black{0, 0, 0, 0x0300};
    pixman_image_t* solid = pixman_image_create_solid_fill(&black);
    VersusPixman(
        state, int64_t(w) * h, [&] { Shade(nullptr, 3); },
        [&] { Composite(PIXMAN_OP_OVER, solid, nullptr, pd.image, w, h); });
    pixman_image_unref(solid);
}
BENCHMARK(BM_VsPixman_Shade)->Args({240, 400, 0})->Args({1920, 1080, 0})->UseManualTime();

}  // namespace
