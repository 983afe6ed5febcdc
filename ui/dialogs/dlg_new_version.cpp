/*
 * Shows one panel with the program icon, the given text and the maker's home page between CANCEL
 * and DOWNLOAD... soft keys, and reports which one was taken. Run builds the dialog on the stack
 * and makes it the one Running returns during DoModal. It then returns the file-level choice,
 * which the constructor resets to kCancelled and only the right soft key sets to kDownload.
 */
#include "ui/dialogs/dlg_new_version.h"

#include "common/error_stage.h"
#include "common/maker_servers.h"
#include "graphics/draw.h"
#include "graphics/image_cache.h"
#include "skin/language.h"
#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_CENTER;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

// Shared by Run, the constructor, OnRightSoftKey and NewVersionChoice; it keeps the last run's
// value after the dialog is gone.
int choice = CDlgNewVersion::kCancelled;
CDlgNewVersion* running = nullptr;

}  // namespace

int NewVersionChoice() {
    return choice;
}

CDlgNewVersion::CPanelNewVersion::CPanelNewVersion(const std::string& text, int screenWidth,
                                                   float scale)
    : text_(text), scale_(scale) {
    const SkinValues& skin = GetSkinValues();
    const int inset = Scaled(20, scale);
    ControlDesc desc;
    // The panel is 105 scaled pixels tall, as wide as the screen less the inset, and shifted right
    // by half of inset plus shadow.
    desc.rect = MakeArea(RoundHalf((inset + skin.BkgndPanelShadowDistance) / 2.0), 0,
                         screenWidth - inset, Scaled(105, scale));
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(skin.BkgndPanelMarginDX);
    desc.frameCornerHeight = static_cast<uint8_t>(skin.BkgndPanelMarginDY);
    desc.reflection = 1;
    Init(desc);
    if (surface_) EnsureMask();
    Compose(nullptr);
}

void CDlgNewVersion::CPanelNewVersion::Compose(CSurface* target) {
    CControl::Compose(target);
    if (!surface_) return;
    EnsureMask();
    const SkinValues& skin = GetSkinValues();
    const int w = rect_.width;
    const int h = rect_.height;
    // The icon is centred across the panel and within its top half; e.g. height 105 and a 32-pixel
    // icon give y = RoundHalf(10.25) = 10. The home page line starts at 70% of the height.
    if (CSurface* icon = ImageCache().GetImage("icon_program"))
        ::Draw(*icon, RoundHalf((w - icon->Width()) / 2.0),
               RoundHalf((h / 2.0 - icon->Height()) / 2.0), surface_.get());
    DrawLabel(*surface_, text_, {0, Scaled(10, scale_), w - 1, h - 1}, BoldLabelFont(scale_),
              DT_SINGLELINE | DT_VCENTER | DT_CENTER, skin);
    DrawLabel(*surface_, HomePageUrl(), {0, static_cast<int>(0.7 * h), w - 1, h - 1},
              NormalLabelFont(scale_), DT_SINGLELINE | DT_CENTER, skin);
}

int CDlgNewVersion::Run(const std::string& text, bool overDesktop) {
    CDlgNewVersion dialog(text, overDesktop);
    CDlgNewVersion* outer = running;
    running = &dialog;
    dialog.DoModal();
    running = outer;
    return choice;
}

CDlgNewVersion* CDlgNewVersion::Running() {
    return running;
}

CDlgNewVersion::CDlgNewVersion(const std::string& text, bool overDesktop)
    : CDlg("Nimbrelle", GetString("versionAvail", "New Version is available!"), false,
           GetString("menubarCancel", "CANCEL"), GetString("menubarDownload", "DOWNLOAD..."),
           overDesktop) {
    panel_ = std::make_unique<CPanelNewVersion>(text, displayWidth_, scale_);
    SetErrorStage("ERROR_DLG_FAILED_NEW_VERSION", "");
    choice = kCancelled;
    LayoutPanels({panel_.get()});
}

CDlgNewVersion::~CDlgNewVersion() = default;

void CDlgNewVersion::OnRightSoftKey() {
    choice = kDownload;
    EndDialog(0);
}
