/*
 * Keeps one application object per process behind a file-level pointer, starts it up and then runs
 * the platform message loop. Start handles the single-instance check, the window class, the main
 * window, the layout and OnInit, in that order. Each message for the main window reaches
 * WindowProc through the handler set in CreateMainWindow, and WindowProc switches on the message
 * number to one virtual handler. Most base handlers return 0 or forward to DefaultHandler, which
 * calls the platform default procedure. An exception that escapes a handler is caught, named into
 * lastException_ and reported through OnHandlerException. Pointer handlers update pointerPoint_
 * and feed the controls' shared pointer state.
 */
#include "app/application.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "app/screen_record.h"
#include "platform/gui/gui_application.h"
#include "platform/gui/screen.h"

namespace {

// The pointer that Instance returns. Each constructor overwrites it, so the last object
// constructed wins. A destructor clears it only while it still points at that object, so
// destroying an older object leaves a newer one registered.
CApplication* g_application = nullptr;

// Gives a readable type name. A null type gives the fixed text. If demangling fails (status not 0,
// or no buffer), the raw mangled name is kept.
std::string Demangled(const std::type_info* type) {
    if (!type) return "unknown exception";
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, which is why it is
    // released with std::free below.
    char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type->name();
    std::free(name);
    return result;
}

// Names the exception in flight (call inside a catch block).
HandlerException NameCurrentException() {
    HandlerException named;
    // There is no type when no exception is being handled, and Demangled then yields "unknown
    // exception".
    named.name = Demangled(abi::__cxa_current_exception_type());
    try {
        // Rethrowing the exception in flight is the only way to reach its object. A std::exception
        // adds ": what()" and its address, so std::runtime_error("bad") becomes
        // "std::runtime_error: bad". Anything else gets the address "0x0".
        throw;
    } catch (const std::exception& e) {
        named.name += std::string(": ") + e.what();
        char address[32];
        std::snprintf(address, sizeof(address), "%p", static_cast<const void*>(&e));
        named.address = address;
    } catch (...) {
        named.address = "0x0";
    }
    // Long names are cut, e.g. a 100-character name keeps its first 63 characters.
    if (named.name.size() > 63) named.name.resize(63);
    return named;
}

}  // namespace

CApplication::CApplication() {
    g_application = this;
}

CApplication::~CApplication() {
    if (g_application == this) g_application = nullptr;
}

CApplication* CApplication::Instance() {
    return g_application;
}

// Returns false on an empty instance and at the first step that fails. instance_ is stored first
// because RegisterWindowClass and CreateMainWindow refuse an empty instance_. The window is shown
// only when show is set, but it is painted at once either way.
bool CApplication::Start(const std::string& instance, bool show) {
    if (instance.empty()) return false;
    instance_ = instance;
    const std::string title = kTitle;
    const std::string className = kClassName;

    if (singleInstance_) {
        // Claiming the channel and finding a running instance are one step, so two starts at
        // the same moment cannot both win.
        const std::string path = platform::InstanceSocketPath(InstanceChannelName());
        // At most two rounds. If Listen fails and a running peer answers, OnPreviousInstance
        // decides: the base version returns false and ends Start. An override returning true gets
        // one more Listen, and if that fails too the loop ends and the program runs without the
        // channel.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The lambda captures this, so the application object must stay alive until Release
            // closes the server.
            if (instanceServer_.Listen(path, [this](uint32_t m) { OnInstanceMessage(m); })) break;
            auto running = platform::InstancePeer::Connect(path);
            if (!running) break;  // nobody answers and the name cannot be taken: run alone
            if (!OnPreviousInstance(running.get())) return false;
        }
    }

    // The wait cursor stays up through start-up; Run sets the arrow back.
    platform::SetAppCursor(platform::CursorShape::Wait);
    if (!RegisterWindowClass(className)) return false;
    if (!CreateMainWindow(className, title)) return false;
    AdjustLayout();
    if (OnInit() == 0) return false;
    if (window_ && show) window_->Show();
    if (window_) window_->UpdateNow();
    return true;
}

// Blocks until the quit message. The base OnDestroy posts quit code 0.
int CApplication::Run() {
    platform::SetAppCursor(platform::CursorShape::Arrow);
    return platform::RunMessageLoop();
}

// The channel is closed first, so no instance message is posted to the window being dropped.
// window_ is cleared before the owned window is destroyed.
void CApplication::Release() {
    instanceServer_.Close();
    window_ = nullptr;
    ownedWindow_.reset();
}

intptr_t CApplication::WindowProc(platform::Window* window, uint32_t message, uintptr_t wParam,
                                  intptr_t lParam) {
    // No exception from a handler crosses into the platform's dispatch. After one is caught, the
    // message gets 0.
    try {
        switch (message) {
            case WM_CREATE:
                return OnCreate(window, wParam, lParam);
            case WM_ACTIVATE:
                return OnActivate(wParam, lParam);
            case WM_LBUTTONDOWN:
                return OnLButtonDown(wParam, lParam);
            case WM_LBUTTONUP:
                return OnLButtonUp(wParam, lParam);
            case WM_LBUTTONDBLCLK:
                return OnLButtonDblClk(wParam, lParam);
            case WM_RBUTTONUP:
                return OnRButtonUp(wParam, lParam);
            case WM_MOUSEMOVE:
                return OnMouseMove(wParam, lParam);
            case WM_MOUSEWHEEL:
                return OnMouseWheel(wParam, lParam);
            case WM_SETTINGCHANGE:
                return OnSettingChange(wParam, lParam);
            case WM_SIZE:
                return OnSize(wParam, lParam);
            case WM_ERASEBKGND:
                return OnEraseBackground(wParam, lParam);
            case WM_PAINT:
                return OnPaint(wParam, lParam);
            case WM_DESTROY:
                return OnDestroy(wParam, lParam);
            case WM_CLOSE:
                return OnClose(wParam, lParam);
            case WM_COMMAND:
                return OnCommand(wParam, lParam);
            case WM_KEYDOWN:
                return OnKeyDown(wParam, lParam);
            case WM_KEYUP:
                return OnKeyUp(wParam, lParam);
            case WM_TIMER:
                return OnTimer(wParam, lParam);
            case WM_CTLCOLOREDIT:
                return OnCtlColorEdit(wParam, lParam);
            default:
                return DefaultHandler(window, message, wParam, lParam);
        }
    } catch (...) {
        HandleEscapedException(message);
    }
    return 0;
}

// Must run inside a catch block, because NameCurrentException rethrows the exception in flight.
void CApplication::HandleEscapedException(uint32_t message) {
    lastException_ = NameCurrentException();
    // The handler's failure is reported; message processing goes on.
    try {
        OnHandlerException(message);
    } catch (...) {
    }
}

// Signals the running instance with WM_USER + 2, and returns false so that this start ends.
bool CApplication::OnPreviousInstance(platform::InstancePeer* running) {
    if (running) running->Send(WM_USER + 2);
    return false;
}

// Only records the registration. It fails on an empty class name or an empty instance_.
bool CApplication::RegisterWindowClass(const std::string& className) {
    if (className.empty() || instance_.empty()) return false;
    classRegistered_ = true;
    return true;
}

platform::Window* CApplication::CreateMainWindow(const std::string& className,
                                                 const std::string& title) {
    if (instance_.empty() || className.empty() || title.empty()) return nullptr;
    // ownedWindow_ owns the window; window_ is the non-owning pointer that the handlers use.
    ownedWindow_ = std::make_unique<platform::Window>(platform::WindowKind::Frame, nullptr, title);
    platform::Window* created = ownedWindow_.get();
    // The handler passes created as WindowProc's window argument. Because it captures this,
    // Release drops the window before the application object goes away.
    created->SetHandler([this, created](uint32_t m, uintptr_t w, intptr_t l) {
        return WindowProc(created, m, w, l);
    });
    // window_ is set before the WM_CREATE below, so OnCreate overrides can already reach window().
    window_ = created;
    // WM_CREATE is delivered by hand here, under the same exception guard as every other message.
    WindowProc(created, WM_CREATE, 0, 0);
    return created;
}

void CApplication::AdjustLayout() {
    const int width = window_ ? window_->ClientWidth() : 0;
    const int height = window_ ? window_->ClientHeight() : 0;
    // The area starts at 0,0 with the client size; with no window it is 0 by 0.
    clientArea_ = MakeArea(0, 0, width, height);
}

int CApplication::OnInit() {
    // Start goes on only when OnInit returns nonzero, so an override must return nonzero to
    // succeed.
    SetDisplayScale(TheScreen().scale);
    return 0;
}

// Re-reads the primary screen's size into the screen record, then recomputes the layout from the
// window's client size.
void CApplication::OnScreenChange() {
    const platform::ScreenFacts facts = platform::PrimaryScreen();
    TheScreen().width = facts.width;
    TheScreen().height = facts.height;
    AdjustLayout();
}

void CApplication::OnHandlerException(uint32_t) {}

intptr_t CApplication::OnCreate(platform::Window*, uintptr_t, intptr_t) {
    return 0;
}
intptr_t CApplication::OnActivate(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CApplication::OnLButtonDown(uintptr_t, intptr_t lParam) {
    // lParam holds the press position in client coordinates. It is stored and handed to the
    // controls' pointer state.
    pointerPoint_ = {GetXLParam(lParam), GetYLParam(lParam)};
    PointerDown(pointerPoint_.x, pointerPoint_.y);
    return 0;
}

intptr_t CApplication::OnLButtonUp(uintptr_t, intptr_t lParam) {
    pointerPoint_ = {GetXLParam(lParam), GetYLParam(lParam)};
    // PointerUp takes no position, so the release point lives only in pointerPoint_.
    PointerUp();
    return 0;
}

intptr_t CApplication::OnLButtonDblClk(uintptr_t, intptr_t) {
    return 0;
}
intptr_t CApplication::OnRButtonUp(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CApplication::OnMouseMove(uintptr_t, intptr_t lParam) {
    // A move with no button down (state 0) is ignored and leaves pointerPoint_ unchanged.
    if (buttonState() == 0) return 0;
    pointerPoint_ = {GetXLParam(lParam), GetYLParam(lParam)};
    // Per axis: a press that wanders further than the threshold either way becomes a drag.
    PointerMoved(pointerPoint_.x, pointerPoint_.y);
    return 0;
}

intptr_t CApplication::OnMouseWheel(uintptr_t, intptr_t) {
    return 0;
}
intptr_t CApplication::OnSettingChange(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CApplication::OnSize(uintptr_t wParam, intptr_t lParam) {
    // A primary-screen width that differs from the recorded one counts as a screen change; a
    // change of height alone does not. The default size handling runs in both cases.
    if (platform::PrimaryScreen().width != TheScreen().width) OnScreenChange();
    return platform::DefWindowProc(window_, WM_SIZE, wParam, lParam);
}

intptr_t CApplication::OnEraseBackground(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_ERASEBKGND, wParam, lParam);
}
intptr_t CApplication::OnPaint(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_PAINT, wParam, lParam);
}

intptr_t CApplication::OnDestroy(uintptr_t, intptr_t) {
    // Destroying the window ends the loop, and Run then returns 0.
    platform::PostQuitMessage(0);
    return 0;
}

intptr_t CApplication::OnClose(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_CLOSE, wParam, lParam);
}
intptr_t CApplication::OnCommand(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_COMMAND, wParam, lParam);
}
intptr_t CApplication::OnKeyDown(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_KEYDOWN, wParam, lParam);
}
intptr_t CApplication::OnKeyUp(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_KEYUP, wParam, lParam);
}
intptr_t CApplication::OnTimer(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_TIMER, wParam, lParam);
}
intptr_t CApplication::OnCtlColorEdit(uintptr_t wParam, intptr_t lParam) {
    return DefaultHandler(window_, WM_CTLCOLOREDIT, wParam, lParam);
}

intptr_t CApplication::DefaultHandler(platform::Window* window, uint32_t message, uintptr_t wParam,
                                      intptr_t lParam) {
    return platform::DefWindowProc(window, message, wParam, lParam);
}

void CApplication::OnInstanceMessage(uint32_t message) {
    // A channel message arrives as a bare number and is posted with wParam and lParam 0. For
    // example, WM_USER + 2 from a second start reaches WindowProc that way. Without a window the
    // message is dropped.
    if (window_) window_->Post(message, 0, 0);
}
