/*
 * Holds the registered host in a function-local static and counts open dialogs, so that the main
 * window is paused at the first open and resumed at the last close.
 */
#include "ui/dialogs/dialog_host.h"

#include "common/error_report.h"
#include "graphics/gfx_engine.h"

namespace {

DialogHost& Host() {
    static DialogHost host;
    return host;
}

int g_openDialogs = 0;

}  // namespace

void SetDialogHost(const DialogHost& host) {
    Host() = host;
}

const DialogHost& GetDialogHost() {
    return Host();
}

int DialogScreenWidth() {
    const DialogHost& h = Host();
    // A destroyed view or one with no client width falls back to the back buffer's size.
    if (h.view && !h.view->IsDestroyed() && h.view->ClientWidth() > 0) return h.view->ClientWidth();
    return BackBuffer().Width();
}

int DialogScreenHeight() {
    const DialogHost& h = Host();
    if (h.view && !h.view->IsDestroyed() && h.view->ClientHeight() > 0)
        return h.view->ClientHeight();
    return BackBuffer().Height();
}

void NotifyDialogOpening() {
    // Post-increment: only the call that takes the count from 0 to 1 calls onOpening.
    if (g_openDialogs++ == 0 && Host().onOpening) Host().onOpening();
}

void NotifyDialogClosed() {
    // A close without a matching open leaves the count at 0 instead of taking it below zero.
    if (g_openDialogs == 0) return;
    if (--g_openDialogs != 0) return;
    const DialogHost& h = Host();
    if (h.view && !h.view->IsDestroyed() && h.onResume) h.onResume();
}

int OpenDialogCount() {
    return g_openDialogs;
}

void ReportDialogError(const std::string& code, const std::string& data, int32_t error) {
    if (Host().report) {
        Host().report(code, data, error);
        return;
    }
    SendErrorReport(GatherReportFacts(kProgramVersion), code, data, error);
}
