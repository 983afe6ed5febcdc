#pragma once
// Offers a newer version of the program: one panel with the program's icon, the new version's
// text and the maker's home page; CANCEL or DOWNLOAD...
#include <memory>
#include <string>

#include "ui/controls/control.h"
#include "ui/dialogs/cdlg.h"

class CDlgNewVersion : public CDlg {
  public:
    class CPanelNewVersion : public CControl {
      public:
        CPanelNewVersion(const std::string& text, int screenWidth, float scale);
        void Compose(CSurface* target) override;
        const std::string& text() const { return text_; }

      private:
        std::string text_;
        float scale_ = 1.0f;
    };

    enum Choice : int { kCancelled = 0, kDownload = 2 };

    // Runs the dialog modally and returns the choice (also left in NewVersionChoice()).
    static int Run(const std::string& text, bool overDesktop);
    // The dialog being run, or null.
    static CDlgNewVersion* Running();

    CDlgNewVersion(const std::string& text, bool overDesktop);
    ~CDlgNewVersion() override;

    void OnRightSoftKey() override;
    CPanelNewVersion& panel() { return *panel_; }

  private:
    std::unique_ptr<CPanelNewVersion> panel_;
};

// The new-version choice of the last run: 0 cancelled, 2 download.
int NewVersionChoice();
