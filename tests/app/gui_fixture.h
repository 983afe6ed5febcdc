#pragma once
// One window-system connection (Qt's offscreen platform) for every test of the process.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "platform/gui/gui_application.h"

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static platform::GuiApplication* app = new platform::GuiApplication(argc, argv, true);
    (void)app;
}

// Handles messages until the condition holds or the time is up; returns the condition.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A program that exited asked the application to quit while no main loop ran: every modal loop
// started later in this process would end at once. Running the main loop once takes the request.
inline void TakeQuitRequest() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
