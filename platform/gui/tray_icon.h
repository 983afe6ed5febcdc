#pragma once
// The program's icon in the system tray. Pointer actions on it are posted to the owner window as
// the callback message with the pointer message in lParam: WM_MOUSEMOVE (the pointer is over the
// icon; sent before each click), WM_LBUTTONUP (left click) and WM_RBUTTONUP (context click).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/messages.h"

class QSystemTrayIcon;

namespace platform {

class Image;
class Window;

class TrayIcon {
  public:
    TrayIcon();
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    static bool Available();

    // Shows the icon; false when there is no system tray (the icon stays unshown).
    bool Add(Window* owner, uint32_t callbackMessage, const Image& icon, const std::string& tip);
    void SetTip(const std::string& tip);
    void Remove();
    bool IsShown() const;
    const std::string& tip() const { return tip_; }
    // Where the icon is on the screen (empty when unknown).
    Rect Geometry() const;

  private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::string tip_;
};

}  // namespace platform
