#include "platform/gui/direct_present.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Within this long after the last direct frame the toolkit paints the widget once more, so that
// what it shows after an exposure (from its own backing store) is the last frame, not an older one.
constexpr int kResyncMs = 100;

// The visual of the window: a true-colour 24-bit one with red, green and blue in the low three
// bytes of 32-bit little-endian words takes the pixels as they are.
bool TakesPixelsAsTheyAre(xcb_connection_t* c, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    bool thirtyTwoBits = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24) thirtyTwoBits = f.data->bits_per_pixel == 32;
    if (!thirtyTwoBits) return false;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes) return false;
    const xcb_visualid_t visual = attributes->visual;
    std::free(attributes);
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s)) {
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual) continue;
                return d.data->depth == 24 && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                       v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                       v.data->blue_mask == 0xFF;
            }
        }
    }
    return false;
}

// Copies a row into the shared image without reading the image's lines into this processor's
// cache first: the server, not this program, reads them next.
void StreamRow(uint32_t* to, const uint32_t* from, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
    for (; i + 4 <= n; i += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#endif
    for (; i < n; ++i) to[i] = from[i];
}

// One image in memory shared with the server.
struct SharedImage {
    xcb_connection_t* connection = nullptr;
    xcb_shm_seg_t segment = 0;
    uint32_t* pixels = nullptr;

    SharedImage() = default;
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;
    ~SharedImage() {
        if (segment) {
            xcb_shm_detach(connection, segment);
            xcb_flush(connection);
        }
        if (pixels) shmdt(pixels);
    }

    bool Attach(xcb_connection_t* c, size_t bytes) {
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id < 0) return false;
        void* at = shmat(id, nullptr, 0);
        if (at != reinterpret_cast<void*>(-1)) pixels = static_cast<uint32_t*>(at);
        const xcb_shm_seg_t seg = xcb_generate_id(c);
        xcb_generic_error_t* error =
            pixels ? xcb_request_check(c, xcb_shm_attach_checked(c, seg, id, 1)) : nullptr;
        // Gone with the last detach: nothing stays behind if the program ends abruptly.
        shmctl(id, IPC_RMID, nullptr);
        if (!pixels || error) {  // e.g. a server on another machine
            std::free(error);
            return false;
        }
        connection = c;
        segment = seg;
        return true;
    }
};

}  // namespace

struct DirectPresent::State {
    QWidget* widget = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    int width = 0;
    int height = 0;
    // Frames go to the two images in turn: the server is long done with one by the time the
    // frame after next is written into it, without asking it (which would cost a wake-up of
    // both sides every frame).
    SharedImage images[2];
    int next = 0;
    // Restarting a timer at every frame costs more than letting it run out now and then.
    QTimer resync;
    bool shownSinceResync = false;

    ~State() {
        if (gc) xcb_free_gc(connection, gc);  // sent with the images' detaching
    }
};

std::unique_ptr<DirectPresent> DirectPresent::Create(QWidget* widget, int width, int height) {
    if (!widget || width <= 0 || height <= 0 || widget->devicePixelRatioF() != 1.0) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return nullptr;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    if (!shm || !shm->present) return nullptr;
    const QWidget* top = widget->window();
    if (!top || !top->internalWinId()) return nullptr;
    const auto window = static_cast<xcb_window_t>(top->internalWinId());
    if (!TakesPixelsAsTheyAre(c, window)) return nullptr;

    auto state = std::make_unique<State>();
    state->widget = widget;
    state->connection = c;
    state->window = window;
    state->width = width;
    state->height = height;
    const size_t bytes = static_cast<size_t>(width) * height * sizeof(uint32_t);
    for (SharedImage& image : state->images)
        if (!image.Attach(c, bytes)) return nullptr;
    state->gc = xcb_generate_id(c);
    const uint32_t noExposures = 0;
    xcb_create_gc(c, state->gc, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    state->resync.setSingleShot(true);
    state->resync.setInterval(kResyncMs);
    State* raw = state.get();
    QObject::connect(&raw->resync, &QTimer::timeout, widget, [raw] {
        if (raw->shownSinceResync) {
            raw->shownSinceResync = false;
            raw->resync.start();
        } else {
            raw->widget->update();
        }
    });
    return std::unique_ptr<DirectPresent>(new DirectPresent(std::move(state)));
}

DirectPresent::DirectPresent(std::unique_ptr<State> state) : state_(std::move(state)) {}

DirectPresent::~DirectPresent() = default;

int DirectPresent::Width() const {
    return state_->width;
}

int DirectPresent::Height() const {
    return state_->height;
}

bool DirectPresent::Show(const uint32_t* pixels, int strideBytes, int x, int y, int w, int h) {
    State& s = *state_;
    if (!s.widget->isVisible() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > s.width ||
        y + h > s.height)
        return false;
    // A child widget (an edit box) is painted by the toolkit over these pixels.
    for (const QObject* child : s.widget->children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return false;
    const QPoint origin = s.widget->mapTo(s.widget->window(), QPoint(0, 0));
    const SharedImage& image = s.images[s.next];
    s.next ^= 1;
    for (int row = y; row < y + h; ++row)
        StreamRow(image.pixels + static_cast<size_t>(row) * s.width + x,
                  reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                    static_cast<size_t>(row) * strideBytes) +
                      x,
                  w);
#if defined(__SSE2__)
    _mm_sfence();  // the streamed lines reach memory before the server is asked to read them
#endif
    xcb_shm_put_image(s.connection, s.window, s.gc, static_cast<uint16_t>(s.width),
                      static_cast<uint16_t>(s.height), static_cast<uint16_t>(x),
                      static_cast<uint16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                      static_cast<int16_t>(origin.x() + x), static_cast<int16_t>(origin.y() + y),
                      24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, image.segment, 0);
    xcb_flush(s.connection);
    s.shownSinceResync = true;
    if (!s.resync.isActive()) s.resync.start();
    return true;
}

}  // namespace platform
