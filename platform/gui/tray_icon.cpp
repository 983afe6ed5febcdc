/*
 * Wraps one QSystemTrayIcon that the object owns alone. Add builds a new one each time. Its
 * activated signal becomes two messages posted to the owner window, so the owner handles tray
 * clicks as queued messages.
 */
#include "platform/gui/tray_icon.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/gui/image.h"
#include "platform/gui/window.h"

namespace platform {

TrayIcon::TrayIcon() = default;
TrayIcon::~TrayIcon() {
    Remove();
}

bool TrayIcon::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::Add(Window* owner, uint32_t callbackMessage, const Image& icon,
                   const std::string& tip) {
    // A second Add replaces the earlier icon instead of keeping two.
    Remove();
    tip_ = tip;
    icon_ = std::make_unique<QSystemTrayIcon>();
    if (!icon.IsNull()) icon_->setIcon(QIcon(QPixmap::fromImage(icon.qimage())));
    icon_->setToolTip(QString::fromStdString(tip));
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [owner, callbackMessage](QSystemTrayIcon::ActivationReason reason) {
                         // With a null owner, clicks are dropped.
                         if (!owner) return;
                         uint32_t button = 0;
                         if (reason == QSystemTrayIcon::Trigger)
                             button = WM_LBUTTONUP;
                         else if (reason == QSystemTrayIcon::Context)
                             button = WM_RBUTTONUP;
                         else
                             return;
                         // Both are posted in this order, so the owner handles WM_MOUSEMOVE before
                         // the button message.
                         owner->Post(callbackMessage, 0, WM_MOUSEMOVE);
                         owner->Post(callbackMessage, 0, button);
                     });
    // The icon object stays even without a tray, so SetTip and Geometry keep working and IsShown
    // stays false.
    if (!Available()) return false;
    icon_->show();
    return true;
}

void TrayIcon::SetTip(const std::string& tip) {
    tip_ = tip;
    if (icon_) icon_->setToolTip(QString::fromStdString(tip));
}

void TrayIcon::Remove() {
    if (!icon_) return;
    icon_->hide();
    icon_.reset();
}

bool TrayIcon::IsShown() const {
    return icon_ && icon_->isVisible();
}

Rect TrayIcon::Geometry() const {
    if (!icon_) return {};
    const QRect g = icon_->geometry();
    // Gives exclusive right and bottom edges: x 10 and width 22 give left 10 and right 32.
    return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

}  // namespace platform
