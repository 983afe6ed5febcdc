/*
 * Wraps a QMenu whose actions carry command numbers in their data. Submenus are owned PopupMenu
 * objects, matched to actions by their QMenu pointer. Items and FindCommand read the structure
 * back, and Track shows the menu and posts the chosen command.
 */
#include "platform/gui/popup_menu.h"

#include <QAction>
#include <QMenu>

#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace platform {

PopupMenu::PopupMenu() : menu_(std::make_unique<QMenu>()) {}
PopupMenu::~PopupMenu() = default;

void PopupMenu::AddItem(uint32_t command, const std::string& text, bool checked, bool enabled) {
    QAction* action = menu_->addAction(QString::fromStdString(text));
    action->setData(command);
    action->setEnabled(enabled);
    if (checked) {
        // Only checked items become checkable, so unchecked items report checked as false.
        action->setCheckable(true);
        action->setChecked(true);
    }
}

void PopupMenu::AddSeparator() {
    menu_->addSeparator();
}

PopupMenu* PopupMenu::AddSubmenu(const std::string& text, bool enabled) {
    submenus_.push_back(std::make_unique<PopupMenu>());
    PopupMenu* sub = submenus_.back().get();
    sub->menu_->setTitle(QString::fromStdString(text));
    QAction* action = menu_->addMenu(sub->menu_.get());
    action->setEnabled(enabled);
    return sub;
}

int PopupMenu::ItemCount() const {
    return static_cast<int>(menu_->actions().size());
}

std::vector<PopupMenu::Item> PopupMenu::Items() const {
    std::vector<Item> items;
    for (QAction* action : menu_->actions()) {
        Item item;
        item.text = action->text().toStdString();
        item.enabled = action->isEnabled();
        item.separator = action->isSeparator();
        item.checked = action->isChecked();
        for (const auto& sub : submenus_)
            if (sub->menu_.get() == action->menu()) item.submenu = sub.get();
        if (!item.separator && item.submenu == nullptr) item.command = action->data().toUInt();
        items.push_back(item);
    }
    return items;
}

std::unique_ptr<PopupMenu::Item> PopupMenu::FindCommand(uint32_t command) const {
    for (const Item& item : Items()) {
        // Command 0 never matches, since separators and submenus also report 0.
        if (item.command == command && command != 0) return std::make_unique<Item>(item);
        if (item.submenu == nullptr) continue;
        if (auto found = item.submenu->FindCommand(command)) {
            // A found item counts as enabled only when the submenu entry leading to it is enabled
            // too.
            found->enabled = found->enabled && item.enabled;
            return found;
        }
    }
    return nullptr;
}

uint32_t PopupMenu::Track(Window* owner, int screenX, int screenY) {
    // exec blocks until the menu closes; null means nothing was chosen.
    QAction* chosen = menu_->exec(QPoint(screenX, screenY));
    if (!chosen) return 0;
    const uint32_t command = chosen->data().toUInt();
    if (command != 0 && owner) owner->Post(WM_COMMAND, command, 0);
    return command;
}

}  // namespace platform
