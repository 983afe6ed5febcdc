#include "ui/dialogs/dialog_core.h"

#include "common/error_stage.h"
#include "graphics/gfx_engine.h"
#include "platform/gui/screen.h"
#include "ui/dialogs/dialog_host.h"

DialogCore::DialogCore(bool overDesktop) : overDesktop_(overDesktop) {
    const DialogHost& host = GetDialogHost();
    view_ = host.view;
    screenWidth_ = platform::PrimaryScreen().width;
    scale_ = host.scale;
    // Dialogs draw through the engine's back buffer, which covers the view window.
    if (!Gfx().initialised || BackBuffer().IsIncomplete()) {
        if (host.viewTarget) GfxInit(host.viewTarget);
    }
    displayWidth_ = DialogScreenWidth();
    displayHeight_ = DialogScreenHeight();
}

DialogCore::~DialogCore() {
    dialog_.Destroy();
    if (!closedByReorientation_) backdrop_.Close();
    if (opened_) {
        const DialogHost& host = GetDialogHost();
        if (host.owner && !host.owner->IsDestroyed()) host.owner->BringToForeground();
        NotifyDialogClosed();
    }
    ClearErrorStage();
}

int DialogCore::DoModal() {
    if (!dialog_.Create([this](uint32_t m, uintptr_t w, intptr_t l) { return Route(m, w, l); }))
        return 0;
    Route(WM_INITDIALOG, 0, reinterpret_cast<intptr_t>(this));
    const int code = dialog_.RunModal();
    // Gone from the screen as the loop ends; the closing fade then plays in the view window.
    dialog_.Destroy();
    return code;
}

void DialogCore::EndDialog(int code) {
    dialog_.End(code);
}

void DialogCore::InitWindow(platform::Window* window) {
    window_ = window;
    if (!opened_) {
        opened_ = true;
        NotifyDialogOpening();
    }
}

void DialogCore::ReorientClose() {
    SetErrorStage("ERROR_DLG_REORIENT_FAILED", "");
    EndDialog(0);
    closedByReorientation_ = true;
}

bool DialogCore::ScreenWidthChanged() const {
    return platform::PrimaryScreen().width != screenWidth_;
}

void DialogCore::PresentToDialog() {
    if (dialog_.IsWindow()) PresentTo(&dialog_);
}
