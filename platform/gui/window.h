#pragma once
// Windows of the program on top of Qt Widgets. Every window event reaches the window's handler
// as a numbered message (messages.h) with two parameters; the handler's result is the message's
// result. Messages may be posted from any thread (Post, or the window's NotifyTarget); they are
// handled on the user-interface thread in order. Timers are named by an identifier: either they
// deliver WM_TIMER (wParam = identifier) or they call a callback.
//
// A frame window is a frameless, tool, stay-on-top top-level window. Its handler answers
// WM_NCHITTEST for every pointer position (screen coordinates in lParam): HTCAPTION makes a press
// there drag the window (each step is offered as WM_MOVING with a Rect* in lParam that the
// handler may adjust, then the window moves and WM_MOVE follows), HTCLIENT delivers the usual
// mouse messages. A child window lies inside its parent and gets plain mouse messages.
//
// WM_PAINT carries a Painter* in lParam; paint only inside that call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/notify_target.h"
#include "platform/gui/messages.h"

class QWidget;

namespace platform {

class DirectPresent;
class Image;
class SharedPixels;
class Painter;
class WindowWidget;
struct Mailbox;

using MessageHandler = std::function<intptr_t(uint32_t message, uintptr_t wParam, intptr_t lParam)>;
using TimerCallback = std::function<void(uint32_t id)>;

enum class WindowKind { Frame, Child };
enum class CursorShape { Arrow, Wait, Hand };

class Window {
  public:
    // A child window needs its parent; a frame window takes none. The window starts hidden.
    Window(WindowKind kind, Window* parent, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetHandler(MessageHandler handler);
    // Calls the handler at once (user-interface thread only); DefWindowProc without a handler.
    intptr_t Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Queues the message; safe from any thread. Dropped once the window is gone.
    void Post(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Posts into this window from any thread, for code that knows no window library.
    const NotifyTarget* notifyTarget() const { return &notify_; }

    WindowKind kind() const { return kind_; }
    Window* parent() const { return parent_; }
    const std::string& title() const { return title_; }

    // Frame: screen coordinates; child: coordinates in the parent.
    void Move(int x, int y);
    void SetGeometry(const Rect& rect);
    Rect Geometry() const;
    int ClientWidth() const;
    int ClientHeight() const;
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    void Show();
    void Hide();
    bool IsVisible() const;
    // Raises the frame and asks for keyboard focus.
    void BringToForeground();
    void Enable(bool enabled);
    bool IsEnabled() const;
    // 0..1 where the display can change a window's opacity; ignored elsewhere.
    void SetOpacity(double opacity);
    // The background drawn before each WM_PAINT; transparent pixels (alpha 0) are cut out of
    // the window's shape, so the window is not there for the pointer either.
    void SetBackground(const Image& image);
    // A part of the window that an opaque child always paints: the background keeps only what
    // lies around it.
    void DropBackgroundUnder(const Rect& covered);
    void Invalidate();
    void InvalidateRect(const Rect& rect);
    // Paints the invalid parts now.
    void UpdateNow();
    // Shows the rectangle (x, y, w, h) of a client-sized picture right away, where the display
    // allows it without a paint; false when the caller must invalidate and paint as usual.
    bool PresentDirectly(const SharedPixels& picture, int x, int y, int w, int h);
    void SetCursorShape(CursorShape shape);

    void SetTimer(uint32_t id, uint32_t periodMs, TimerCallback callback = {});
    void KillTimer(uint32_t id);
    bool HasTimer(uint32_t id) const;

    // Sends WM_DESTROY once and hides the window; the object stays until deleted.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    QWidget* widget() const;

  private:
    friend class WindowWidget;
    intptr_t Dispatch(uint32_t message, uintptr_t wParam, intptr_t lParam);

    WindowKind kind_;
    Window* parent_;
    std::string title_;
    MessageHandler handler_;
    std::shared_ptr<Mailbox> mailbox_;
    NotifyTarget notify_;
    WindowWidget* widget_ = nullptr;
    bool destroyed_ = false;
    std::unique_ptr<DirectPresent> direct_;
    bool directUnavailable_ = false;  // tried on this window, shown
};

// What the default procedure does: WM_CLOSE destroys the window, WM_NCHITTEST answers
// HTCLIENT, everything else returns 0.
intptr_t DefWindowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

class Painter {
  public:
    virtual ~Painter() = default;
    // The part of the window to repaint (client coordinates).
    virtual Rect Dirty() const = 0;
    virtual void DrawImage(const Image& image, int x, int y) = 0;
    // 32-bit pixels, 0xAARRGGBB words with alpha ignored, drawn opaque at (x, y).
    virtual void DrawPixels(const uint32_t* pixels, int width, int height, int strideBytes, int x,
                            int y) = 0;
    virtual void FillRect(const Rect& rect, uint32_t rgb) = 0;
};

// While a hold exists, posted messages and WM_TIMER timers are kept back and delivered after
// the last hold ends; callback timers skip their ticks. Used by the synchronous animations that
// must not handle messages in between their steps.
class DispatchHold {
  public:
    DispatchHold();
    ~DispatchHold();
    DispatchHold(const DispatchHold&) = delete;
    DispatchHold& operator=(const DispatchHold&) = delete;
    static bool Active();
};

// Sleeps for a step of a synchronous animation while the display catches up (window moves and
// repaints are sent; user input waits).
void AnimationSleep(uint32_t milliseconds);

// The pointer position on the screen.
Point CursorPos();
// The process-wide cursor while it is busy (Wait) or back to normal (Arrow).
void SetAppCursor(CursorShape shape);

}  // namespace platform
