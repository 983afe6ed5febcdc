#pragma once
// A popup menu of numbered commands. Track() shows it at a screen point and, when the user
// chooses an item, posts WM_COMMAND with the item's number (low word of wParam) to the owner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace platform {

class Window;

class PopupMenu {
  public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void AddItem(uint32_t command, const std::string& text, bool checked = false,
                 bool enabled = true);
    void AddSeparator();
    // A submenu; the returned menu lives as long as this one.
    PopupMenu* AddSubmenu(const std::string& text);
    int ItemCount() const;

    // Runs until the menu closes; returns the chosen command or 0.
    uint32_t Track(Window* owner, int screenX, int screenY);

  private:
    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<PopupMenu>> submenus_;
};

}  // namespace platform
