/*
 * Reports screen geometry from Qt and falls back to a fixed 240 by 320 screen when no application
 * object exists.
 */
#include "platform/gui/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

Rect ToRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

}  // namespace

ScreenFacts PrimaryScreen() {
    ScreenFacts facts;
    // Checks qApp first, so callers get the fallback values instead of asking Qt before an
    // application has been created.
    QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) {
        facts.width = 240;
        facts.height = 320;
        facts.workArea = {0, 0, 240, 320};
        return facts;
    }
    const QRect g = screen->geometry();
    facts.width = g.width();
    facts.height = g.height();
    facts.workArea = ToRect(screen->availableGeometry());
    return facts;
}

Rect WorkAreaFor(const Rect& rect) {
    if (!qApp) return PrimaryScreen().workArea;
    const QRect wanted(rect.left, rect.top, rect.width(), rect.height());
    // Prefers the screen under the rectangle's centre; failing that, the screen with the largest
    // overlap.
    QScreen* best = QGuiApplication::screenAt(wanted.center());
    if (!best) {
        int bestArea = -1;
        for (QScreen* screen : QGuiApplication::screens()) {
            const QRect overlap = screen->geometry().intersected(wanted);
            // With no screens at all, best stays null and the primary work area is used.
            const int area = overlap.isValid() ? overlap.width() * overlap.height() : 0;
            if (area > bestArea) {
                bestArea = area;
                best = screen;
            }
        }
    }
    if (!best) return PrimaryScreen().workArea;
    return ToRect(best->availableGeometry());
}

bool ShowsOnAScreen(const Rect& rect, int minimum) {
    const QRect wanted(rect.left, rect.top, rect.width(), rect.height());
    const auto shows = [&](const QRect& screen) {
        const QRect overlap = screen.intersected(wanted);
        // Both sides of the overlap must reach the minimum: a 30 by 50 overlap fails with a
        // minimum of 40.
        return overlap.width() >= minimum && overlap.height() >= minimum;
    };
    if (!qApp) {
        const ScreenFacts primary = PrimaryScreen();
        return shows(QRect(0, 0, primary.width, primary.height));
    }
    for (QScreen* screen : QGuiApplication::screens())
        if (shows(screen->geometry())) return true;
    return false;
}

}  // namespace platform
