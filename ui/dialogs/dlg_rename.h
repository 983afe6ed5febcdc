#pragma once
// The rename dialog: one edit box at the top of the view holding the city's alias, over the
// unchanged main screen. Enter or a tap anywhere outside the box accepts; Escape discards.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/edit_box.h"
#include "ui/dialogs/dialog_core.h"

class CDlgRename : public DialogCore {
  public:
    // The longest alias, in characters.
    static constexpr int kMaxCharacters = 255;

    // Runs the dialog on text (owned by the caller); true when it was replaced. The result is
    // also left in the changed cell.
    static bool Run(std::string& text);

    explicit CDlgRename(std::string& text);
    ~CDlgRename() override;

    intptr_t OnInitDialog(platform::Window* window) override;
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    // A tap outside the edit box accepts.
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;
    intptr_t OnOtherMessage(platform::Window* window, uint32_t message, uintptr_t wParam,
                            intptr_t lParam) override;

    // Takes the edit box's text when it differs from the string.
    void Commit();
    platform::EditBox* editBox() const { return edit_.get(); }

  private:
    std::string& text_;
    std::unique_ptr<platform::EditBox> edit_;
};

// The rename dialog's changed cell: 1 when the last run replaced the string, else 0.
int RenameChangedCell();
