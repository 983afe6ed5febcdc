#pragma once
// The cities dialog: a column of the user's cities and "Add city..." stacked from the bottom up
// to just above the extended screen's main bar, which stays visible beneath it. A tap on a city
// makes it current, a tap on "Add city..." asks for a new one, the cross of a city deletes it
// after a second tap, a tap on the empty area closes the dialog.
#include <memory>
#include <string>
#include <vector>

#include "graphics/gfx_rect.h"
#include "ui/controls/control.h"
#include "ui/dialogs/dialog_core.h"
#include "ui/dialogs/inertia.h"
#include "ui/dialogs/scroll_indicator.h"

class CDlgLocations : public DialogCore {
  public:
    // What the dialog ended with.
    enum Result { kNothing = 0, kSelected = 1, kAdd = 2, kDeleted = 3 };

    class CLocationPanel : public CButton {
      public:
        class CCtrlDelete : public CButton {};

        // An empty key makes the "Add city..." panel. width: the dialog's width.
        CLocationPanel(int index, const std::string& key, bool current, int width, float scale);

        // Makes this city the current one (LocationName); the add panel stores an empty name.
        void Select(bool recompose);
        // Deletes the city's key with its values; false when it is still there.
        bool Delete();
        void Compose(CSurface* target) override;
        // The cross asks first: armed, the caption asks whether to delete.
        void SetArmed(bool armed);
        // The caption says the delete failed.
        void ShowDeleteFailed();

        const std::string& key() const { return key_; }
        const std::string& caption() const { return caption_; }
        const std::string& shown() const { return shown_; }
        bool isAdd() const { return isAdd_; }
        bool current() const { return current_ != 0; }
        bool armed() const { return armed_; }
        int index = 0;
        CCtrlDelete* deleteButton() const { return delete_.get(); }

      private:
        void SetFrame(bool light);

        std::string key_;
        std::string caption_;
        std::string shown_;  // the caption as drawn (a question or a failure while armed)
        uint32_t current_ = 0;
        bool isAdd_ = false;
        bool armed_ = false;
        float scale_ = 1.0f;
        std::unique_ptr<CCtrlDelete> delete_;
    };

    CDlgLocations();
    ~CDlgLocations() override;

    // Runs the dialog modally; returns result().
    int Run();
    // The dialog while it runs, else null (for the main window's tests).
    static CDlgLocations* Running();
    // The last action (see Result); a deletion before it shows in deletedAny().
    int result() const { return result_; }
    bool deletedAny() const { return deleted_; }

    const std::vector<std::unique_ptr<CLocationPanel>>& panels() const { return panels_; }
    const Inertia& inertia() const { return inertia_; }
    const ScrollIndicator& indicator() const { return indicator_; }

    intptr_t OnInitDialog(platform::Window* window) override;
    intptr_t OnLButtonDown(uintptr_t keys, intptr_t point) override;
    intptr_t OnLButtonUp(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseMove(uintptr_t keys, intptr_t point) override;
    intptr_t OnMouseWheel(uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnKeyDown(uint32_t key, intptr_t lParam) override;

  private:
    // Stacks the panels from the bottom up to the main bar and sets the scroll range.
    void Layout();
    void Redraw();
    void OnTimer();
    void StartTimer();
    void MovePanels(int dy);
    void OnDeleteTap(size_t index);
    void DeleteAnimated(size_t index);
    void DisarmAll(const CLocationPanel* except);

    GfxRect previousClip_;
    int barHeight_ = 0;
    ScrollIndicator indicator_;
    uint32_t pressTime_ = 0;
    Inertia inertia_;
    std::vector<std::unique_ptr<CLocationPanel>> panels_;
    int result_ = kNothing;
    bool deleted_ = false;
};
