/*
 * Maps Qt widget events onto numbered messages that go to a Window's handler. Each Window owns a
 * WindowWidget that turns Qt events into Dispatch calls. Posted messages travel as MessageEvents
 * through a Mailbox that the window shares with its NotifyTarget, so a post finds the live widget
 * or is dropped. A process-wide hold count sends posted messages and WM_TIMER ticks into a
 * deferred list, which the last DispatchHold to end posts again. Timers map the caller's
 * identifiers to Qt timer ids kept on the widget.
 */
#include "platform/gui/window.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QThread>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gui/direct_present.h"
#include "platform/gui/image.h"

namespace platform {

namespace {

// Registered once for the process. event() tells posted messages apart from Qt's own events by
// this type.
const QEvent::Type kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct MessageEvent : QEvent {
    MessageEvent(uint32_t m, uintptr_t w, intptr_t l)
        : QEvent(kMessageEvent), message(m), wParam(w), lParam(l) {}
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// The QPointer becomes null if the widget is deleted while a hold lasts, so its deferred messages
// are skipped at replay.
struct Deferred {
    QPointer<QWidget> target;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

// The number of live DispatchHold objects. While it is above zero, posted messages and WM_TIMER
// ticks go to g_deferred instead of the handler.
int g_holds = 0;
std::vector<Deferred> g_deferred;
// Counts the override cursors pushed by SetAppCursor, so that Arrow can pop exactly that many from
// Qt's stack.
int g_overrideCursors = 0;

// Qt's codes for A–Z and 0–9 equal their ASCII values, so they pass through unchanged. F1–F12 are
// consecutive: Qt::Key_F3 gives VK_F1 + 2. Keys without a mapping give 0, and the key handlers
// then send nothing.
uint32_t VirtualKey(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint32_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint32_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
            return VK_TAB;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            return 0;
    }
}

// Only the left and right buttons are reported. Other buttons add no flag.
uintptr_t MouseKeys(Qt::MouseButtons buttons) {
    uintptr_t keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    return keys;
}

// Fractional coordinates are cut toward zero before packing.
intptr_t PointParam(const QPointF& p) {
    return MakeLParam(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

// Passed to the handler as WM_PAINT's lParam. It lives on paintEvent's stack, so it is valid only
// during that call.
class QtPainter : public Painter {
  public:
    QtPainter(QPainter* painter, const QRect& dirty) : painter_(painter), dirty_(dirty) {}
    // QRect's right() is inclusive, so left plus width gives the exclusive edge: left 5 and width
    // 10 give right 15.
    Rect Dirty() const override {
        return {dirty_.left(), dirty_.top(), dirty_.left() + dirty_.width(),
                dirty_.top() + dirty_.height()};
    }
    void DrawImage(const Image& image, int x, int y) override {
        if (!image.IsNull()) painter_->drawImage(x, y, image.qimage());
    }
    void DrawPixels(const uint32_t* pixels, int width, int height, int strideBytes, int x,
                    int y) override {
        if (!pixels || width <= 0 || height <= 0) return;
        // The QImage wraps the caller's memory without copying. Format_RGB32 ignores the top byte,
        // so the pixels are drawn opaque. The memory only has to outlive this call.
        const QImage view(reinterpret_cast<const uchar*>(pixels), width, height, strideBytes,
                          QImage::Format_RGB32);
        painter_->drawImage(x, y, view);
    }
    void FillRect(const Rect& rect, uint32_t rgb) override {
        // fromRgb ignores any alpha byte, so the fill is always opaque.
        painter_->fillRect(rect.left, rect.top, rect.width(), rect.height(), QColor::fromRgb(rgb));
    }

  private:
    QPainter* painter_;
    QRect dirty_;
};

}  // namespace

// Holds the widget that posts go to. The mutex keeps the widget's destructor from clearing target
// between a poster's check and its postEvent.
struct Mailbox {
    std::mutex mutex;
    QWidget* target = nullptr;
};

class WindowWidget : public QWidget {
  public:
    WindowWidget(Window* owner, QWidget* parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), owner_(owner) {}
    // Clearing target under the lock means no post from another thread can queue onto the widget
    // once it is being deleted.
    ~WindowWidget() override {
        {
            std::lock_guard<std::mutex> lock(owner_->mailbox_->mutex);
            owner_->mailbox_->target = nullptr;
        }
        // Deleted with a parent window that went first: the owner must not reach it again.
        owner_->widget_ = nullptr;
    }

    // The picture behind the children, in pieces placed on the window (one piece until the
    // part under opaque children is dropped).
    struct BackgroundPiece {
        QImage image;
        QPoint at;
    };
    std::vector<BackgroundPiece> background;
    struct Timer {
        int qtId = 0;
        TimerCallback callback;
    };
    std::map<uint32_t, Timer> timers;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == kMessageEvent) {
            auto* m = static_cast<MessageEvent*>(e);
            // While a hold lasts, the message waits in g_deferred. DispatchHold's destructor posts
            // it again later.
            if (g_holds > 0)
                g_deferred.push_back({this, m->message, m->wParam, m->lParam});
            else
                owner_->Dispatch(m->message, m->wParam, m->lParam);
            // Returning true keeps QWidget from seeing the custom event.
            return true;
        }
        // Activation goes to the handler as WM_ACTIVATE and then still reaches QWidget::event for
        // Qt's own handling.
        if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate) {
            const bool active = e->type() == QEvent::WindowActivate;
            owner_->Dispatch(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0);
        }
        return QWidget::event(e);
    }

    // Finds the caller's id by a linear search on the Qt id, since the map is keyed by the
    // caller's id.
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, timer] : timers) {
            if (timer.qtId != e->timerId()) continue;
            const uint32_t timerId = id;
            if (timer.callback) {
                if (g_holds == 0) {
                    // If the callback kills or resets its own timer, that erases the map entry.
                    // The copy keeps the running function alive.
                    TimerCallback callback = timer.callback;  // may kill itself
                    callback(timerId);
                }
            } else if (g_holds > 0) {
                g_deferred.push_back({this, WM_TIMER, timerId, 0});
            } else {
                owner_->Dispatch(WM_TIMER, timerId, 0);
            }
            // Returns at once because a callback may have changed the map, which would break the
            // loop's iterator.
            return;
        }
    }

    void paintEvent(QPaintEvent* e) override {
        QPainter painter(this);
        if (!background.empty()) {
            // Source mode copies the background pixels, alpha included, instead of blending them
            // over what is already there. SourceOver comes back for the handler's own drawing.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const BackgroundPiece& piece : background)
                painter.drawImage(piece.at, piece.image);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        QtPainter wrapped(&painter, e->rect());
        // lParam carries the address of the stack-held QtPainter.
        owner_->Dispatch(WM_PAINT, 0, reinterpret_cast<intptr_t>(static_cast<Painter*>(&wrapped)));
    }

    void moveEvent(QMoveEvent* e) override {
        // Only frames report moves. A child that moves inside its parent gets no WM_MOVE.
        if (owner_->kind_ == WindowKind::Frame)
            owner_->Dispatch(WM_MOVE, 0, MakeLParam(e->pos().x(), e->pos().y()));
    }

    void resizeEvent(QResizeEvent* e) override {
        owner_->Dispatch(WM_SIZE, 0, MakeLParam(e->size().width(), e->size().height()));
    }

    void closeEvent(QCloseEvent* e) override {
        // Qt does not close the widget by itself. The WM_CLOSE handler decides, and
        // DefWindowProc's answer is Destroy, which only hides it.
        e->ignore();
        owner_->Dispatch(WM_CLOSE, 0, 0);
    }

    // Each call runs the handler with screen coordinates. A child never has a caption.
    bool IsCaption(const QPointF& global) {
        if (owner_->kind_ != WindowKind::Frame) return false;
        return owner_->Dispatch(WM_NCHITTEST, 0, PointParam(global)) == HTCAPTION;
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            if (IsCaption(e->globalPosition())) {
                dragging_ = true;
                // The offset is the pointer minus the window's top-left: a pointer at (300,200)
                // over a window at (250,180) gives (50,20). A caption press sends no
                // WM_LBUTTONDOWN.
                dragOffset_ = e->globalPosition().toPoint() - pos();
                return;
            }
            owner_->Dispatch(WM_LBUTTONDOWN, MouseKeys(e->buttons()), PointParam(e->position()));
        } else if (e->button() == Qt::RightButton) {
            owner_->Dispatch(WM_RBUTTONDOWN, MouseKeys(e->buttons()), PointParam(e->position()));
        }
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) {
            // A drag ends with its release, which the handler never sees.
            if (dragging_) {
                dragging_ = false;
                return;
            }
            owner_->Dispatch(WM_LBUTTONUP, MouseKeys(e->buttons()), PointParam(e->position()));
        } else if (e->button() == Qt::RightButton) {
            owner_->Dispatch(WM_RBUTTONUP, MouseKeys(e->buttons()), PointParam(e->position()));
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // A double click on the caption becomes WM_NCLBUTTONDBLCLK in screen coordinates and
        // clears the drag flag, so no drag follows it.
        if (IsCaption(e->globalPosition())) {
            dragging_ = false;
            owner_->Dispatch(WM_NCLBUTTONDBLCLK, HTCAPTION, PointParam(e->globalPosition()));
            return;
        }
        owner_->Dispatch(WM_LBUTTONDBLCLK, MouseKeys(e->buttons()), PointParam(e->position()));
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) {
            // With offset (50,20), the pointer at (310,205) proposes left 260 and top 185. The
            // handler may change proposed through WM_MOVING, for example to keep the window on a
            // screen.
            const QPoint topLeft = e->globalPosition().toPoint() - dragOffset_;
            Rect proposed{topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
            owner_->Dispatch(WM_MOVING, 0, reinterpret_cast<intptr_t>(&proposed));
            // The window moves only when the position changed. The move raises moveEvent, which
            // sends WM_MOVE.
            if (proposed.left != x() || proposed.top != y()) move(proposed.left, proposed.top);
            return;
        }
        // No WM_MOUSEMOVE is sent over a frame's caption. Every move over a frame costs one
        // WM_NCHITTEST.
        if (owner_->kind_ == WindowKind::Frame && IsCaption(e->globalPosition())) return;
        owner_->Dispatch(WM_MOUSEMOVE, MouseKeys(e->buttons()), PointParam(e->position()));
    }

    void leaveEvent(QEvent* e) override {
        owner_->Dispatch(WM_MOUSELEAVE, 0, 0);
        QWidget::leaveEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override {
        const int delta = e->angleDelta().y();
        // wParam packs the button flags and the wheel delta (120 per usual notch) with MakeLParam.
        // Unlike the other mouse messages, the point is in screen coordinates.
        owner_->Dispatch(
            WM_MOUSEWHEEL,
            static_cast<uintptr_t>(MakeLParam(static_cast<int>(MouseKeys(e->buttons())), delta)),
            PointParam(e->globalPosition()));
    }

    void keyPressEvent(QKeyEvent* e) override {
        // Each auto-repeated press sends another WM_KEYDOWN. Keys without a virtual-key code send
        // nothing.
        if (const uint32_t vk = VirtualKey(e->key())) owner_->Dispatch(WM_KEYDOWN, vk, 1);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // Releases from auto-repeat are skipped, so each real release sends one WM_KEYUP.
        if (e->isAutoRepeat()) return;
        if (const uint32_t vk = VirtualKey(e->key())) owner_->Dispatch(WM_KEYUP, vk, 1);
    }

  private:
    Window* owner_;
    // True from a caption press until its release or a caption double click.
    bool dragging_ = false;
    QPoint dragOffset_;
};

Window::Window(WindowKind kind, Window* parent, const std::string& title)
    : kind_(kind), parent_(parent), title_(title), mailbox_(std::make_shared<Mailbox>()) {
    Qt::WindowFlags flags;
    QWidget* parentWidget = nullptr;
    // A frame is always top-level and ignores parent. A child without a parent becomes a top-level
    // widget with default flags.
    if (kind == WindowKind::Frame) {
        flags = Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint;
    } else if (parent) {
        parentWidget = parent->widget();
    }
    widget_ = new WindowWidget(this, parentWidget, flags);
    widget_->setWindowTitle(QString::fromStdString(title));
    widget_->setMouseTracking(true);
    widget_->setFocusPolicy(Qt::StrongFocus);
    if (kind == WindowKind::Child) {
        // A child paints every pixel it owns: no clearing to the palette before each paint.
        widget_->setAttribute(Qt::WA_OpaquePaintEvent);
        widget_->setAttribute(Qt::WA_NoSystemBackground);
    }
    // The explicit hide keeps a child from appearing when its parent is shown, until Show is
    // called.
    widget_->hide();
    {
        std::lock_guard<std::mutex> lock(mailbox_->mutex);
        // The target is set before notify_ is filled in, so the first post can already find the
        // widget.
        mailbox_->target = widget_;
    }
    notify_.context = mailbox_.get();
    // The lambda captures nothing, so it converts to a plain function pointer. It reaches the
    // Mailbox through context. postEvent may be called from any thread.
    notify_.post = [](void* context, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        auto* box = static_cast<Mailbox*>(context);
        std::lock_guard<std::mutex> lock(box->mutex);
        if (box->target)
            QCoreApplication::postEvent(box->target, new MessageEvent(message, wParam, lParam));
    };
    if (kind == WindowKind::Frame && qApp) {
        // widget_ is the connection's context, so the connection ends when the widget is deleted.
        // wParam is 1 when the application becomes active, 0 otherwise.
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, widget_,
                         [this](Qt::ApplicationState state) {
                             Dispatch(WM_ACTIVATEAPP, state == Qt::ApplicationActive ? 1 : 0, 0);
                         });
    }
}

Window::~Window() {
    // The handler is dropped first, so any message raised while the widget is torn down goes to
    // DefWindowProc instead.
    handler_ = nullptr;
    // The direct presenter was made from widget_, so it is released before the widget.
    direct_.reset();
    if (widget_) {
        for (auto& [id, timer] : widget_->timers) widget_->killTimer(timer.qtId);
        widget_->timers.clear();
        delete widget_;  // clears the mailbox; queued messages go with the widget
        widget_ = nullptr;
    }
}

void Window::SetHandler(MessageHandler handler) {
    handler_ = std::move(handler);
}

intptr_t Window::Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    try {
        // An exception from the handler stops here: it is printed and the message's result is 0.
        // It does not unwind through Qt's event code.
        if (handler_) return handler_(message, wParam, lParam);
        return DefWindowProc(this, message, wParam, lParam);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Unhandled exception in message 0x%x: %s\n", message, e.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled exception in message 0x%x\n", message);
    }
    return 0;
}

intptr_t Window::Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return Dispatch(message, wParam, lParam);
}

void Window::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Goes through the same NotifyTarget that other threads use, so it is dropped the same way
    // once the widget is gone.
    PostNotify(&notify_, message, wParam, lParam);
}

void Window::Move(int x, int y) {
    if (widget_) widget_->move(x, y);
}

void Window::SetGeometry(const Rect& rect) {
    if (widget_) widget_->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

Rect Window::Geometry() const {
    if (!widget_) return {};
    const QRect g = widget_->geometry();
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

int Window::ClientWidth() const {
    return widget_ ? widget_->width() : 0;
}
int Window::ClientHeight() const {
    return widget_ ? widget_->height() : 0;
}

Point Window::ScreenToClient(Point screen) const {
    // Without a widget, the point comes back unchanged.
    if (!widget_) return screen;
    const QPoint p = widget_->mapFromGlobal(QPoint(screen.x, screen.y));
    return {p.x(), p.y()};
}

Point Window::ClientToScreen(Point client) const {
    if (!widget_) return client;
    const QPoint p = widget_->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
}

void Window::Show() {
    // After Destroy, Show does nothing.
    if (widget_ && !destroyed_) widget_->show();
}
void Window::Hide() {
    if (widget_) widget_->hide();
}
bool Window::IsVisible() const {
    return widget_ && widget_->isVisible();
}

void Window::BringToForeground() {
    if (!widget_ || QGuiApplication::platformName() == "offscreen") return;
    // For a child this raises and activates its top-level window.
    QWidget* top = widget_->window();
    top->raise();
    top->activateWindow();
}

void Window::Enable(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}
bool Window::IsEnabled() const {
    return widget_ && widget_->isEnabled();
}

void Window::SetOpacity(double opacity) {
    // The offscreen platform has no opacity and says so on every call.
    static const bool supported = QGuiApplication::platformName() != "offscreen";
    if (supported && widget_ && widget_->isWindow()) widget_->setWindowOpacity(opacity);
}

void Window::SetBackground(const Image& image) {
    if (!widget_) return;
    widget_->background.clear();
    // A null image removes both the background and the mask, so the whole rectangle takes pointer
    // input again.
    if (image.IsNull()) {
        widget_->clearMask();
        return;
    }
    widget_->background.push_back({image.qimage(), QPoint(0, 0)});
    // The cut-out shape works with and without a compositor; the key colour is all or nothing,
    // so it gives the same result as per-pixel alpha.
    const QImage alpha = image.qimage().createAlphaMask();
    widget_->setMask(QRegion(QBitmap::fromImage(alpha)));
}

void Window::DropBackgroundUnder(const Rect& covered) {
    // Works only on a single, whole background. A second call after a split changes nothing.
    if (!widget_ || widget_->background.size() != 1) return;
    const QImage whole = widget_->background.front().image;
    // Clipped to the picture. A rectangle fully outside it leaves the background as it is.
    const QRect c =
        QRect(covered.left, covered.top, covered.width(), covered.height()) & whole.rect();
    if (c.isEmpty()) return;
    const int w = whole.width();
    const int h = whole.height();
    // Above, below, left and right of the covered part; copies, so the whole picture goes.
    const QRect pieces[] = {{0, 0, w, c.top()},
                            {0, c.bottom() + 1, w, h - c.bottom() - 1},
                            {0, c.top(), c.left(), c.height()},
                            {c.right() + 1, c.top(), w - c.right() - 1, c.height()}};
    widget_->background.clear();
    for (const QRect& r : pieces)
        if (!r.isEmpty()) widget_->background.push_back({whole.copy(r), r.topLeft()});
}

void Window::Invalidate() {
    // update only schedules a paint, and several calls merge into one.
    if (widget_) widget_->update();
}
void Window::InvalidateRect(const Rect& rect) {
    if (widget_) widget_->update(rect.left, rect.top, rect.width(), rect.height());
}
void Window::UpdateNow() {
    // repaint paints before returning, but only while the window is visible.
    if (widget_ && widget_->isVisible()) widget_->repaint();
}

bool Window::PresentDirectly(const SharedPixels& picture, int x, int y, int w, int h) {
    // Until it is shown the window may have no place on the display yet.
    if (!widget_ || !widget_->isVisible()) return false;
    // Tried once per window. A failure is remembered in directUnavailable_, so later calls return
    // false without trying again.
    if (!direct_ && !directUnavailable_) {
        direct_ = DirectPresent::Create(widget_);
        directUnavailable_ = !direct_;
    }
    return direct_ && direct_->Show(picture, x, y, w, h);
}

void Window::SetCursorShape(CursorShape shape) {
    if (!widget_) return;
    switch (shape) {
        case CursorShape::Arrow:
            // This sets the widget's own cursor, which SetAppCursor's override hides while one is
            // active.
            widget_->setCursor(Qt::ArrowCursor);
            break;
        case CursorShape::Wait:
            widget_->setCursor(Qt::WaitCursor);
            break;
        case CursorShape::Hand:
            widget_->setCursor(Qt::PointingHandCursor);
            break;
    }
}

void Window::SetTimer(uint32_t id, uint32_t periodMs, TimerCallback callback) {
    if (!widget_ || destroyed_) return;
    // Reusing an id replaces the earlier timer. If startTimer fails and returns 0, nothing is
    // stored, and the earlier timer is gone anyway.
    KillTimer(id);
    const int qtId = widget_->startTimer(static_cast<int>(periodMs), Qt::PreciseTimer);
    // An empty callback makes the timer deliver WM_TIMER with the id in wParam.
    if (qtId != 0) widget_->timers[id] = {qtId, std::move(callback)};
}

void Window::KillTimer(uint32_t id) {
    if (!widget_) return;
    auto it = widget_->timers.find(id);
    if (it == widget_->timers.end()) return;
    widget_->killTimer(it->second.qtId);
    widget_->timers.erase(it);
}

bool Window::HasTimer(uint32_t id) const {
    return widget_ && widget_->timers.count(id) != 0;
}

void Window::Destroy() {
    // Runs once: WM_DESTROY reaches the handler a single time. After that, Show and SetTimer do
    // nothing.
    if (destroyed_) return;
    destroyed_ = true;
    if (widget_) {
        // Timers stop before WM_DESTROY, so no tick comes after it.
        for (auto& [id, timer] : widget_->timers) widget_->killTimer(timer.qtId);
        widget_->timers.clear();
        widget_->hide();
    }
    Dispatch(WM_DESTROY, 0, 0);
}

QWidget* Window::widget() const {
    return widget_;
}

intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t, intptr_t) {
    switch (message) {
        case WM_CLOSE:
            // With a null window, WM_CLOSE only returns 0.
            if (window) window->Destroy();
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;
        default:
            return 0;
    }
}

DispatchHold::DispatchHold() {
    ++g_holds;
}

DispatchHold::~DispatchHold() {
    // Holds nest. Only the outermost one's end replays the list.
    if (--g_holds > 0) return;
    std::vector<Deferred> pending;
    // The swap empties g_deferred before reposting. The messages go back through the event queue
    // in their first order, behind events already queued, and run after this returns. Deleted
    // targets are skipped.
    pending.swap(g_deferred);
    for (const Deferred& d : pending)
        if (d.target)
            QCoreApplication::postEvent(d.target, new MessageEvent(d.message, d.wParam, d.lParam));
}

bool DispatchHold::Active() {
    return g_holds > 0;
}

void AnimationSleep(uint32_t milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // Runs at least once, even for 0 ms. Each pass sends paints and moves and leaves user input
    // queued. Posted messages that arrive meanwhile are deferred if a hold is active.
    do {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    } while (timer.elapsed() < static_cast<qint64>(milliseconds));
}

Point CursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void SetAppCursor(CursorShape shape) {
    if (!qApp) return;
    // Each Wait or Hand call pushes one more override. Arrow pops them all: Wait, Wait, Arrow
    // means two restores.
    if (shape == CursorShape::Arrow) {
        while (g_overrideCursors > 0) {
            QApplication::restoreOverrideCursor();
            --g_overrideCursors;
        }
        return;
    }
    QApplication::setOverrideCursor(shape == CursorShape::Wait ? Qt::WaitCursor
                                                               : Qt::PointingHandCursor);
    ++g_overrideCursors;
}

}  // namespace platform
