#pragma once
// Text needs the application object: one QGuiApplication for the test process (offscreen
// platform, set by the test runner), never destroyed.
#include <QGuiApplication>

inline void EnsureGuiApp() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "graphics_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
