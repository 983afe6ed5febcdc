#pragma once
// How the dialogs meet the main window. The main window registers itself once: the window the
// dialogs lie in, the view window they cover exactly, where the fades are shown, and what to do
// when the first dialog opens (disable itself, stop the 20 ms animation timer) and when the last
// one has closed (enable itself, restart the timer). Dialogs opened from a dialog's handler nest:
// the main window is told only at the outermost open and close.
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/present_target.h"
#include "graphics/surface.h"
#include "platform/gui/window.h"

struct DialogHost {
    platform::Window* owner = nullptr;    // the dialog windows are its children (the frame)
    platform::Window* view = nullptr;     // the view window: the scene's window, covered exactly
    PresentTarget* viewTarget = nullptr;  // shows the back buffer in the view window (fades)
    std::function<void()> onOpening;      // the main window disables itself, stops animating
    std::function<void()> onResume;       // the main window enables itself, animates again
    // The main window's own image for dialogs over the desktop (the main window may be
    // hidden); empty: the back buffer is used.
    std::function<bool(CSurface& image)> captureMainWindow;
    // Sends an error report (code, data, Windows error); empty: a report of this machine's
    // facts is sent without waiting. The main window routes it through its log.
    std::function<void(const std::string& code, const std::string& data, int32_t error)> report;
    float scale = 1.0f;  // the display scale
};

// Registers the host (replaces any earlier one).
void SetDialogHost(const DialogHost& host);
const DialogHost& GetDialogHost();

// The display area the dialogs cover: the view window's client size (the back buffer's size
// when there is no view window).
int DialogScreenWidth();
int DialogScreenHeight();

// Called by the dialogs: the first open tells the main window to pause, the last close to
// resume (only while its view window still exists).
void NotifyDialogOpening();
void NotifyDialogClosed();
// Reports a failure through the host (see DialogHost::report).
void ReportDialogError(const std::string& code, const std::string& data, int32_t error);
// How many dialogs are open now.
int OpenDialogCount();
