/*
 * Picks the Qt platform plug-in from the environment before the QApplication exists, since Qt
 * reads QT_QPA_PLATFORM when it is constructed. Without a display, and without headless
 * permission, no application is made and error_ holds the reason.
 */
#include "platform/gui/gui_application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <cstdlib>

#include "platform/gui/image.h"

namespace platform {

namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

GuiApplication::GuiApplication(int& argc, char** argv, bool allowHeadless) {
    // An explicit QT_QPA_PLATFORM wins. Otherwise DISPLAY selects xcb even when WAYLAND_DISPLAY is
    // also set, and WAYLAND_DISPLAY alone leaves the choice to Qt.
    if (!Set("QT_QPA_PLATFORM")) {
        if (Set("DISPLAY")) {
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        } else if (!Set("WAYLAND_DISPLAY")) {
            if (!allowHeadless) {
                error_ = "No display: set DISPLAY to run the program.";
                return;
            }
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        }
    }
    app_ = std::make_unique<QApplication>(argc, argv);
    // The installed desktop entry's name: desktops match the windows to it (icon, name).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.quorvane.Nimbrelle"));
    // The program lives on in the tray when its window is hidden or closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

GuiApplication::~GuiApplication() = default;

bool GuiApplication::HasSystemTray() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

int GuiApplication::RunMessageLoop() {
    // After a constructor that stopped for lack of a display, app_ is null and this returns 0 at
    // once.
    return app_ ? QApplication::exec() : 0;
}

int RunMessageLoop() {
    return QCoreApplication::instance() ? QCoreApplication::exec() : 0;
}

void PostQuitMessage(int code) {
    if (QCoreApplication::instance()) QCoreApplication::exit(code);
}

void SetWindowIcon(const Image& icon) {
    if (!icon.IsNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.qimage())));
}

}  // namespace platform
