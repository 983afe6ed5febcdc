#include "ui/dialogs/dlg_rename.h"

#include <algorithm>

#include "common/error_stage.h"
#include "platform/gui/messages.h"
#include "ui/dialogs/dialog_math.h"

namespace {

int changedCell = 0;

// Posted to the dialog at its start: the keyboard goes to the edit box once the dialog window
// has been shown and has taken it.
constexpr uint32_t WM_FOCUS_EDIT = WM_USER + 20;

}  // namespace

int RenameChangedCell() {
    return changedCell;
}

bool CDlgRename::Run(std::string& text) {
    changedCell = 0;
    CDlgRename dialog(text);
    dialog.DoModal();
    return changedCell != 0;
}

CDlgRename::CDlgRename(std::string& text) : DialogCore(false), text_(text) {
    SetErrorStage("ERROR_DLG_FAILED_RENAME", "");
}

CDlgRename::~CDlgRename() {
    // The box lies in the dialog window, which the base destroys.
    edit_.reset();
}

intptr_t CDlgRename::OnInitDialog(platform::Window* window) {
    InitWindow(window);
    // The main screen as it is stays visible around the box.
    PresentToDialog();
    edit_ = std::make_unique<platform::EditBox>(window);
    edit_->SetMaxLength(kMaxCharacters);
    edit_->SetText(text_);
    // As tall as the desktop's font needs, never smaller than the skin's 15 pixels.
    const int x = Scaled(10, scale_);
    const int y = Scaled(8, scale_);
    const int height = std::max(Scaled(15, scale_), edit_->PreferredHeight());
    edit_->SetGeometry({x, y, x + displayWidth_ - Scaled(20, scale_), y + height});
    edit_->onEnter = [this] {
        Commit();
        EndDialog(1);
    };
    edit_->onEscape = [this] { EndDialog(0); };
    edit_->FocusAndSelectAll();
    window->Post(WM_FOCUS_EDIT);
    return 1;
}

intptr_t CDlgRename::OnLButtonDown(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlgRename::OnLButtonUp(uintptr_t, intptr_t) {
    Commit();
    EndDialog(1);
    return 0;
}

intptr_t CDlgRename::OnMouseMove(uintptr_t, intptr_t) {
    return 0;
}

intptr_t CDlgRename::OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                                    intptr_t lParam) {
    if (message == WM_FOCUS_EDIT) {
        if (edit_) edit_->FocusAndSelectAll();
        return 0;
    }
    return DialogCore::OnOtherMessage(window, message, wParam, lParam);
}

void CDlgRename::Commit() {
    if (!edit_) return;
    const std::string typed = edit_->Text();
    if (typed == text_) return;
    text_ = typed;
    changedCell = 1;
}
