#include "platform/gui/modal_window.h"

#include <QWidget>

namespace platform {

// Raises the window's widget, activates it and gives it keyboard focus; without a widget it does
// nothing.
void RaiseAndFocus(Window& window) {
    QWidget* widget = window.widget();
    if (!widget) return;
    widget->raise();
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
