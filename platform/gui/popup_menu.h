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
    // One entry as the user sees it: a command, a separator or a submenu.
    struct Item {
        uint32_t command = 0;  // 0 for separators and submenus
        std::string text;
        bool checked = false;
        bool enabled = true;
        bool separator = false;
        PopupMenu* submenu = nullptr;
    };

    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    void AddItem(uint32_t command, const std::string& text, bool checked = false,
                 bool enabled = true);
    void AddSeparator();
    // A submenu; the returned menu lives as long as this one. A disabled submenu cannot be
    // opened.
    PopupMenu* AddSubmenu(const std::string& text, bool enabled = true);
    int ItemCount() const;
    // The entries in order (positions count separators and submenus too).
    std::vector<Item> Items() const;
    // The entry with that command, searched through the submenus; null when there is none.
    // Disabled when any menu on its way is.
    std::unique_ptr<Item> FindCommand(uint32_t command) const;

    // Runs until the menu closes; returns the chosen command or 0.
    uint32_t Track(Window* owner, int screenX, int screenY);

  private:
    std::unique_ptr<QMenu> menu_;
    std::vector<std::unique_ptr<PopupMenu>> submenus_;
};

}  // namespace platform
