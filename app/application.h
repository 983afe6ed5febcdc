#pragma once
// The window-application frame: one application object per process, start-up, the message loop
// and the routing of every window message to one virtual operation.
#include <cstdint>
#include <memory>
#include <string>

#include "common/area.h"
#include "platform/gui/instance_channel.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "ui/controls/pointer_state.h"

// What a handler let escape: the exception's name and where it came from.
struct HandlerException {
    std::string name;
    std::string address;
};

class CApplication {
  public:
    CApplication();
    virtual ~CApplication();
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // The application object of the process (the last one constructed).
    static CApplication* Instance();

    // Start-up: true when the window is up. instance is the program's path; show says whether
    // the application window is shown.
    bool Start(const std::string& instance, bool show);
    // Runs the message loop until the quit message; returns its code.
    int Run();
    // Releases the windows and the instance channel (before the window system goes away).
    virtual void Release();

    // The window procedure of the application's windows: routes by the message table, guards
    // each handler against escaping exceptions.
    intptr_t WindowProc(platform::Window* window, uint32_t message, uintptr_t wParam,
                        intptr_t lParam);

    // Virtual operations, in slot order.
    virtual bool OnPreviousInstance(platform::InstancePeer* running);
    virtual int SpareHook1() { return 0; }
    virtual bool RegisterWindowClass(const std::string& className);
    virtual platform::Window* CreateMainWindow(const std::string& className,
                                               const std::string& title);
    virtual void AdjustLayout();
    virtual int OnInit();
    virtual void OnScreenChange();
    virtual void OnHandlerException(uint32_t message);
    virtual intptr_t OnCreate(platform::Window* window, uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnActivate(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnLButtonDown(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnLButtonUp(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnLButtonDblClk(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnRButtonUp(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnMouseMove(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnSettingChange(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnSize(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnEraseBackground(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnPaint(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnDestroy(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnClose(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnCommand(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnKeyDown(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnKeyUp(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnTimer(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t OnCtlColorEdit(uintptr_t wParam, intptr_t lParam);
    virtual intptr_t DefaultHandler(platform::Window* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam);
    virtual void SpareHook2() {}

    // Accessors for the other parts of the program.
    Area ClientArea() const { return clientArea_; }
    const std::string& instance() const { return instance_; }
    platform::Window* window() const { return window_; }
    const HandlerException& LastHandlerException() const { return lastException_; }

    // The pointer state is the controls' one (ControlPointer()): the window's presses and the
    // controls' presses cannot disagree about which control took the finger.
    platform::Point pressPoint() const {
        return {ControlPointer().pressX, ControlPointer().pressY};
    }
    platform::Point pointerPoint() const { return pointerPoint_; }
    int dragThreshold() const { return ControlPointer().dragThreshold; }
    void* pressedControl() const { return ControlPointer().pressedControl; }
    void setPressedControl(void* control) {
        ControlPointer().pressedControl = static_cast<CControl*>(control);
    }
    // 0 no button down, 1 down, 2 down and taken by a control.
    int buttonState() const { return ControlPointer().pointerState; }
    void setButtonState(int state) { ControlPointer().pointerState = state; }

    // The window title and class name ("Nimbrelle").
    static constexpr const char* kTitle = "Nimbrelle";
    static constexpr const char* kClassName = "Nimbrelle";

  protected:
    // Inside a catch block: names the escaped exception and reports it (OnHandlerException).
    void HandleEscapedException(uint32_t message);
    // Where the instance channel's messages go: posted to the application window unless a
    // subclass routes them elsewhere.
    virtual void OnInstanceMessage(uint32_t message);
    // The socket name of the single-instance channel.
    virtual std::string InstanceChannelName() const { return "nimbrelle"; }

    std::string instance_;
    platform::Window* window_ = nullptr;
    bool singleInstance_ = true;
    Area clientArea_;
    platform::Point pointerPoint_;

    std::unique_ptr<platform::Window> ownedWindow_;
    platform::InstanceServer instanceServer_;
    bool classRegistered_ = false;
    HandlerException lastException_;
};
