#include "platform/gui/direct_present.h"

#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "platform/gui/shared_pixels.h"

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

}  // namespace

struct DirectPresent::State {
    QWidget* widget = nullptr;
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    // Restarting a timer at every frame costs more than letting it run out now and then.
    QTimer resync;
    bool shownSinceResync = false;

    ~State() {
        if (gc && qGuiApp) {
            xcb_free_gc(connection, gc);
            xcb_flush(connection);
        }
    }
};

std::unique_ptr<DirectPresent> DirectPresent::Create(QWidget* widget) {
    if (!widget || widget->devicePixelRatioF() != 1.0) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return nullptr;
    const QWidget* top = widget->window();
    if (!top || !top->internalWinId()) return nullptr;
    const auto window = static_cast<xcb_window_t>(top->internalWinId());
    if (!TakesPixelsAsTheyAre(c, window)) return nullptr;

    auto state = std::make_unique<State>();
    state->widget = widget;
    state->connection = c;
    state->window = window;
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

bool DirectPresent::Show(const SharedPixels& picture, int x, int y, int w, int h) {
    State& s = *state_;
    if (!s.widget->isVisible() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > picture.Width() ||
        y + h > picture.Height())
        return false;
    // A child widget (an edit box) is painted by the toolkit over these pixels.
    for (const QObject* child : s.widget->children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return false;
    const QPoint origin = s.widget->mapTo(s.widget->window(), QPoint(0, 0));
    // The server reads the memory while it handles the request, long before the next frame is
    // drawn into it twenty milliseconds later; nothing waits for it here.
    xcb_shm_put_image(s.connection, s.window, s.gc, static_cast<uint16_t>(picture.Width()),
                      static_cast<uint16_t>(picture.Height()), static_cast<uint16_t>(x),
                      static_cast<uint16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                      static_cast<int16_t>(origin.x() + x), static_cast<int16_t>(origin.y() + y),
                      24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, picture.Segment(), 0);
    xcb_flush(s.connection);
    s.shownSinceResync = true;
    if (!s.resync.isActive()) s.resync.start();
    return true;
}

}  // namespace platform
