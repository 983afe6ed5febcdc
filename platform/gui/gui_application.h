#pragma once
// The process's window system connection and its message loop.
#include <memory>
#include <string>

class QApplication;

namespace platform {

class Image;

class GuiApplication {
  public:
    // Chooses the display: X11 (xcb) is preferred where both it and Wayland are there, since
    // Wayland cannot place windows; headless runs (no display at all) use the offscreen
    // platform when allowHeadless is set. An explicit QT_QPA_PLATFORM always wins.
    GuiApplication(int& argc, char** argv, bool allowHeadless);
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

    // False when no display could be opened (the message says why).
    bool ok() const { return app_ != nullptr; }
    const std::string& error() const { return error_; }
    // Whether a system tray exists to hold the program's icon.
    static bool HasSystemTray();

    // Runs the message loop until PostQuitMessage; returns its code.
    int RunMessageLoop();

  private:
    std::unique_ptr<QApplication> app_;
    std::string error_;
};

// Runs the process's message loop until PostQuitMessage; returns its code (0 without a loop).
int RunMessageLoop();
// Ends the message loop with the code once the current message is handled.
void PostQuitMessage(int code);
// The icon of every window of the process (task switchers, window lists).
void SetWindowIcon(const Image& icon);

}  // namespace platform
