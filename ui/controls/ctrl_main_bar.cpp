/*
 * Lays out the bottom bar: five equal-width icon buttons as children under a nine-grid frame,
 * composed once; OnRelease maps a completed click to a button number.
 */
#include "ui/controls/ctrl_main_bar.h"

#include <algorithm>

CCtrlMainBar::CCtrlMainBar(const PanelContext& context) {
    const SkinValues& skin = context.skin;
    const int width = context.screenWidth;
    const int height = skin.MainMenuBarHeight;
    ControlDesc desc;
    desc.rect = MakeArea(0, context.screenHeight - height, width, height);
    desc.frame = "bkgnd_bar";
    desc.frameCornerWidth = static_cast<uint8_t>(std::clamp(skin.MainMenuBarMarginDX, 0, 255));
    desc.frameCornerHeight = static_cast<uint8_t>(std::clamp(skin.MainMenuBarMarginDY, 0, 255));
    Init(desc);
    CButton* buttons[5] = {&settings_, &report_, &update_, &locations_, &exit_};
    const char* icons[5] = {"icon_settings", "icon_report", "icon_update", "icon_locations",
                            "icon_exit"};
    for (int k = 0; k < 5; ++k) {
        ControlDesc b;
        b.parent = this;
        // Button k starts at k * width / 5, so a 480-wide bar gives 96-pixel buttons, each one
        // pixel lower than the bar.
        b.rect = MakeArea(k * width / 5, 0, width / 5, height - 1);
        b.image = icons[k];
        buttons[k]->Init(b);
    }
    Compose(nullptr);
}

bool CCtrlMainBar::OnRelease(int x, int y) {
    clicked_ = kNone;
    if (!CControl::OnRelease(x, y)) return false;
    const int child = releasedChild();
    // Only 1..5 are kept, unchanged, and they map onto the Button values in the order the buttons
    // array lists them.
    if (child < 1 || child > 5) return false;
    clicked_ = child;
    return true;
}
