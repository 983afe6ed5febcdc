#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "graphics/draw.h"
#include "ui/controls/control.h"
#include "ui/controls/pointer_state.h"

namespace {

// A parent panel with a frame (so it owns a surface) at (20, 30), 100 x 60, and a button
// inside it at (10, 10), 40 x 20, relative to the parent.
struct Tree {
    CControl panel;
    CButton button;
    Tree(const std::string& image = "probe_white", const std::string& pressed = "") {
        ControlDesc p;
        p.rect = MakeArea(20, 30, 100, 60);
        p.frame = "probe_frame";
        panel.Init(p);
        ControlDesc b;
        b.parent = &panel;
        b.rect = MakeArea(10, 10, 40, 20);
        b.image = image;
        b.pressedImage = pressed;
        button.Init(b);
    }
};

using ControlTest = ControlsTest;

TEST_F(ControlTest, InitPlacesChildAndMakesSurfaceOnlyForFrameOrOverlay) {
    Tree t;
    EXPECT_EQ(t.panel.childCount(), 1);
    EXPECT_EQ(t.button.parent(), &t.panel);
    EXPECT_EQ(t.button.absoluteRect(), MakeArea(30, 40, 40, 20));
    ASSERT_NE(t.panel.surface(), nullptr);
    EXPECT_EQ(t.panel.surface()->Width(), 100);
    EXPECT_TRUE(t.panel.surface()->HasAlpha());
    EXPECT_EQ(t.button.surface(), nullptr);  // image only: drawn into the parent's surface
    ASSERT_NE(t.button.image(), nullptr);
    EXPECT_EQ(t.button.image()->Width(), 8);  // skin pictures load at half size

    // A missing picture is no error: the control simply has none.
    CControl bare;
    ControlDesc d;
    d.rect = MakeArea(0, 0, 10, 10);
    d.image = "no_such_picture";
    d.frame = "no_such_frame";
    bare.Init(d);
    EXPECT_EQ(bare.image(), nullptr);
    EXPECT_EQ(bare.surface(), nullptr);
}

TEST_F(ControlTest, PressOnChildPressesOnlyTheChild) {
    Tree t;
    ASSERT_TRUE(t.panel.OnPress(35, 45));
    EXPECT_TRUE(t.button.pressed());
    EXPECT_FALSE(t.panel.pressed());
    EXPECT_EQ(ControlPointer().pressedControl, &t.button);
    EXPECT_EQ(ControlPointer().pointerState, 2);

    // Outside the button but inside the panel: the panel takes it.
    ASSERT_TRUE(t.panel.OnRelease(35, 45));
    ASSERT_TRUE(t.panel.OnPress(110, 80));
    EXPECT_TRUE(t.panel.pressed());
    EXPECT_FALSE(t.button.pressed());
    // Outside both: nobody.
    t.panel.OnRelease(0, 0);
    EXPECT_FALSE(t.panel.OnPress(5, 5));
}

TEST_F(ControlTest, ReleaseCompletesClickOnlyOnThePressedControlWherever) {
    Tree t;
    PointerDown(35, 45);
    ASSERT_TRUE(t.panel.OnPress(35, 45));
    // Within the drag threshold (exactly 10 pixels) the press stands.
    EXPECT_FALSE(PointerMoved(45, 55));
    // Released far outside every rectangle: still the button's click.
    EXPECT_TRUE(t.panel.OnRelease(500, 500));
    EXPECT_EQ(t.panel.releasedChild(), 1);
    EXPECT_FALSE(t.button.pressed());
    EXPECT_EQ(ControlPointer().pressedControl, nullptr);
    PointerUp();
    EXPECT_EQ(ControlPointer().pointerState, 0);

    // The panel itself took the press: released child 0.
    ASSERT_TRUE(t.panel.OnPress(110, 80));
    EXPECT_TRUE(t.panel.OnRelease(110, 80));
    EXPECT_EQ(t.panel.releasedChild(), 0);
}

TEST_F(ControlTest, DragBeyondThresholdCancelsTheClick) {
    Tree t;
    for (const auto& [dx, dy] : {std::pair{11, 0}, std::pair{0, -11}, std::pair{-30, 4}}) {
        SCOPED_TRACE(testing::Message() << dx << "," << dy);
        PointerDown(35, 45);
        ASSERT_TRUE(t.panel.OnPress(35, 45));
        EXPECT_TRUE(PointerMoved(35 + dx, 45 + dy));
        EXPECT_FALSE(t.panel.OnRelease(35, 45));  // back on the button: still no click
        EXPECT_FALSE(t.button.pressed());
        PointerUp();
    }
}

TEST_F(ControlTest, AddChildKeepsOneEntryAndRefusesNull) {
    Tree t;
    EXPECT_EQ(t.panel.AddChild(&t.button), &t.button);
    EXPECT_EQ(t.panel.childCount(), 1);
    EXPECT_EQ(t.panel.AddChild(nullptr), nullptr);
    EXPECT_EQ(t.panel.childCount(), 1);
}

TEST_F(ControlTest, InvisibleControlDrawsNothingButTakesPresses) {
    Tree t;
    t.panel.Compose(nullptr);
    ClearBackBuffer();
    const auto before = BackBufferPixels();
    t.panel.setVisible(false);
    t.panel.Draw();
    EXPECT_EQ(BackBufferPixels(), before);
    EXPECT_TRUE(t.panel.OnPress(35, 45));
    EXPECT_TRUE(t.button.pressed());

    t.panel.setVisible(true);
    t.panel.Draw();
    EXPECT_NE(BackBufferPixels(), before);
    // The frame is drawn at the panel's absolute place.
    EXPECT_EQ(BackBuffer().Row(31)[21], 0x204060u);
    EXPECT_EQ(BackBuffer().Row(29)[21], 0u);
}

TEST_F(ControlTest, PressedImageOrHalfOpacity) {
    // Target with alpha plane, transparent: the composed image's alpha tells the opacity used.
    CSurface target;
    ASSERT_TRUE(target.Create(100, 60, true));
    const auto composeAlpha = [&](CButton& button) {
        target.Clear();
        button.Compose(&target);
        // Button at (10, 10) 40 x 20, image 8 x 8 centred: (26, 16).
        return std::pair{target.AlphaRow(20)[30], target.Row(20)[30]};
    };
    {
        Tree t;
        EXPECT_EQ(composeAlpha(t.button), (std::pair<uint8_t, uint32_t>{255, 0xFFFFFF}));
        t.panel.OnPress(35, 45);
        EXPECT_EQ(composeAlpha(t.button).first, 128);
        // Outside the centred image nothing is drawn.
        EXPECT_EQ(target.AlphaRow(20)[20], 0);
    }
    {
        Tree t("probe_white", "probe_red");
        t.panel.OnPress(35, 45);
        EXPECT_EQ(composeAlpha(t.button), (std::pair<uint8_t, uint32_t>{255, 0xFF0000}));
    }
}

TEST_F(ControlTest, RefreshRunsFromTheRootAndPresents) {
    Tree t;
    const int before = window_->presents;
    t.button.Refresh();
    EXPECT_EQ(window_->presents, before + 1);
    // The root's compose put the button's image into the panel's surface.
    EXPECT_EQ(t.panel.surface()->Row(20)[30], 0xFFFFFFu);
}

TEST_F(ControlTest, PressedButtonDrawsBrighter) {
    // A half-transparent frame: drawn twice it covers more.
    WriteSkinImage(skin_ / "probe_glass.png", 16, 16, 0x80FFFFFF);
    CButton button;
    ControlDesc d;
    d.rect = MakeArea(0, 0, 20, 20);
    d.frame = "probe_glass";
    button.Init(d);
    button.Compose(nullptr);
    ClearBackBuffer();
    button.Draw();
    const uint32_t normal = BackBuffer().Row(10)[10];
    button.OnPress(5, 5);
    ClearBackBuffer();
    button.Draw();
    EXPECT_GT(BackBuffer().Row(10)[10] & 0xFF, normal & 0xFF);
    button.setPressHighlight(false);
    ClearBackBuffer();
    button.Draw();
    EXPECT_EQ(BackBuffer().Row(10)[10], normal);
    ImageCache().ReleaseImage("probe_glass");
}

TEST_F(ControlTest, DestroyedControlLeavesNoDanglingPointerState) {
    {
        Tree t;
        t.panel.OnPress(35, 45);
        t.button.OnHover(35, 45);
        EXPECT_EQ(ControlPointer().hoverControl, &t.button);
    }
    EXPECT_EQ(ControlPointer().pressedControl, nullptr);
    EXPECT_EQ(ControlPointer().hoverControl, nullptr);
}

TEST_F(ControlTest, DisplayScaleSetsDragThreshold) {
    SetDisplayScale(1.5f);
    EXPECT_EQ(ControlPointer().dragThreshold, 15);
    EXPECT_EQ(ScalePixels(7), 11);  // 10.5 rounds up
    SetDisplayScale(1.0f);
    EXPECT_EQ(ControlPointer().dragThreshold, 10);
}

}  // namespace
