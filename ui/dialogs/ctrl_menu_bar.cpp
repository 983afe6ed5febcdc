/*
 * Builds the bottom menu bar of a dialog and its two soft keys, each a button that draws its
 * caption into its own surface. The constructor lays the bar along the bottom edge of the screen,
 * inside the panel shadow. It splits the bar's width into a left and a right key, keeps raw
 * pointers to them and hands ownership to the bar through AdoptChild. OnRelease passes a release
 * to both keys and records which one completed a click, which the dialog then reads through
 * releasedSoftKey.
 */
#include "ui/dialogs/ctrl_menu_bar.h"

#include <memory>

#include "skin/skin_selection.h"
#include "ui/controls/label_font.h"
#include "ui/dialogs/dialog_math.h"

using platform::DT_BOTTOM;
using platform::DT_RIGHT;
using platform::DT_SINGLELINE;
using platform::DT_VCENTER;

namespace {

// A soft key: its caption composed into its own surface, made on first use.
class SoftKey : public CButton {
  public:
    SoftKey(CControl* bar, const Area& rect, const std::string& caption, unsigned format,
            float scale)
        : caption_(caption), format_(format), scale_(scale) {
        ControlDesc desc;
        desc.parent = bar;
        desc.rect = rect;
        Init(desc);
    }
    void Compose(CSurface* target) override {
        // The surface is made on the first compose; if it still cannot be made, only the base
        // control is composed and no caption is drawn.
        if (!surface_) RecreateSurface(true);
        CControl::Compose(target);
        if (!surface_) return;
        surface_->Clear();
        EnsureMask();
        // A caption wider than its key ("REMOVE OBSOLETE") goes on to a second line.
        DrawLabelWrapped(*surface_, caption_, {0, 0, rect_.width - 1, rect_.height - 1},
                         BoldLabelFont(scale_), format_, GetSkinValues());
    }

  private:
    std::string caption_;
    unsigned format_;
    float scale_;
};

}  // namespace

class CCtrlMenuBar::CCtrlBtnLeft : public SoftKey {
    using SoftKey::SoftKey;
};
class CCtrlMenuBar::CCtrlBtnRight : public SoftKey {
    using SoftKey::SoftKey;
};

CCtrlMenuBar::CCtrlMenuBar(const std::string& leftCaption, const std::string& rightCaption,
                           int screenWidth, int screenHeight, float scale) {
    const SkinValues& skin = GetSkinValues();
    const int shadow = skin.BkgndPanelShadowDistance;
    ControlDesc desc;
    desc.rect = MakeArea(shadow, screenHeight - skin.MenuBarsHeight, screenWidth - shadow,
                         skin.MenuBarsHeight);
    desc.frame = "bkgnd_panel";
    desc.frameCornerWidth = static_cast<uint8_t>(skin.BkgndPanelMarginDX);
    desc.frameCornerHeight = static_cast<uint8_t>(skin.BkgndPanelMarginDY);
    Init(desc);
    // Example: scale 1.5 gives an inset of 30. With a bar 440 wide, half is 220, so the left key
    // spans 30 to 220 and the right key 220 to 410: both keys are 190 wide and sit 30 in from the
    // ends.
    const int inset = Scaled(20, scale);
    const int half = rect_.width / 2;
    auto left =
        std::make_unique<CCtrlBtnLeft>(this, MakeArea(inset, 0, half - inset, rect_.height),
                                       leftCaption, DT_SINGLELINE | DT_VCENTER | DT_BOTTOM, scale);
    auto right = std::make_unique<CCtrlBtnRight>(
        this, MakeArea(half, 0, rect_.width - inset - half, rect_.height), rightCaption,
        DT_SINGLELINE | DT_VCENTER | DT_BOTTOM | DT_RIGHT, scale);
    // The raw pointers are taken before ownership moves to the bar, because the unique_ptrs are
    // empty after the moves.
    left_ = left.get();
    right_ = right.get();
    AdoptChild(std::move(left));
    AdoptChild(std::move(right));
    Compose(nullptr);
}

CCtrlMenuBar::~CCtrlMenuBar() = default;

CButton* CCtrlMenuBar::leftButton() const {
    return left_;
}

CButton* CCtrlMenuBar::rightButton() const {
    return right_;
}

bool CCtrlMenuBar::OnRelease(int x, int y) {
    // Both keys always get the release, even when the left one reports a click; if both report
    // one, the right key's 2 overwrites the left's 1.
    pressed_ = 0;
    releasedSoftKey_ = 0;
    if (left_->OnRelease(x, y)) releasedSoftKey_ = 1;
    if (right_->OnRelease(x, y)) releasedSoftKey_ = 2;
    return releasedSoftKey_ != 0;
}
