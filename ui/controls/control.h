#pragma once
// The base of every panel, button and tile drawn over the scene or inside a full-window dialog:
// a rectangle with an optional own surface, a skin image centred in it, an optional nine-grid
// background, children and a pressed state. Made for touch: a press is taken by the innermost
// control under the finger and a release completes a click only on the control that took it.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/area.h"
#include "graphics/surface.h"
#include "ui/controls/control_desc.h"

class CControl {
  public:
    CControl();
    virtual ~CControl();
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    // Virtual operations, in slot order.
    // Lays the control and then its children onto the back buffer.
    virtual void Draw();
    // Rebuilds the own surface and draws the image into target (normally the parent's surface;
    // null: only the own surface), then composes every child into the own surface.
    virtual void Compose(CSurface* target);
    // Screen coordinates; true when this control or a child took the press.
    virtual bool OnPress(int x, int y);
    // True when this control or a child completed a click.
    virtual bool OnRelease(int x, int y);
    // True when (x, y) is inside (children are not asked).
    virtual bool OnHover(int x, int y);
    // Recomposes and draws the whole tree from its root and shows the back buffer.
    virtual void Refresh();

    void Init(const ControlDesc& desc);
    // Adds a child unless it is there already; null is not added and yields null.
    CControl* AddChild(CControl* control);
    // Adds a child that this control deletes with itself.
    CControl* AdoptChild(std::unique_ptr<CControl> control);

    CSurface* surface() const { return surface_.get(); }
    CSurface* image() const { return image_; }
    CSurface* pressedImage() const { return pressedImage_; }
    CSurface* frameImage() const { return frameImage_; }
    CSurface* overlayImage() const { return overlayImage_; }
    CControl* parent() const { return parent_; }
    bool pressed() const { return pressed_ != 0; }
    const Area& rect() const { return rect_; }
    const Area& absoluteRect() const { return absRect_; }
    int childCount() const { return static_cast<int>(childCount_); }
    CControl* child(int index) const { return children_[static_cast<size_t>(index)]; }
    int releasedChild() const { return static_cast<int>(releasedChild_); }
    uint8_t opacity() const { return opacity_; }
    void setOpacity(int alpha);
    bool visible() const { return visible_ != 0; }
    void setVisible(bool on) { visible_ = on ? 1 : 0; }
    bool pressHighlight() const { return pressHighlight_ != 0; }
    void setPressHighlight(bool on) { pressHighlight_ = on ? 1 : 0; }
    bool reflection() const { return reflection_ != 0; }

    // Moves and resizes the control (relative rect; a root's absolute rect follows).
    void SetRect(const Area& rect);
    // Absolute x and y from the parent's; left..bottom too when withEdges.
    void UpdateAbsolute(bool withEdges);
    // The image's top-left when centred in a rectangle at (x, y) of the control's size.
    void CentredImagePosition(const CSurface& img, int x, int y, int* outX, int* outY) const;

  protected:
    // Back to the state of construction.
    void Reset();
    // A mask on the own surface, so that text and shapes can be drawn into it.
    void EnsureMask();
    // A new own surface of the rect's size (with alpha plane and a mask when withMask).
    void RecreateSurface(bool withMask);
    // The surface onto the back buffer at the absolute place, with the reflection when flagged.
    void DrawOwnSurface();

    std::unique_ptr<CSurface> surface_;
    CSurface* image_ = nullptr;
    CSurface* pressedImage_ = nullptr;
    CSurface* frameImage_ = nullptr;
    CSurface* overlayImage_ = nullptr;
    uint8_t frameCornerWidth_ = 0;
    uint8_t frameCornerHeight_ = 0;
    uint32_t reflection_ = 0;
    CControl* parent_ = nullptr;
    uint32_t pressed_ = 0;
    Area rect_;
    uint32_t childCount_ = 0;
    std::vector<CControl*> children_;
    uint32_t releasedChild_ = 0;
    Area absRect_;
    uint8_t opacity_ = 255;
    uint32_t visible_ = 1;
    uint32_t pressHighlight_ = 1;

  private:
    std::vector<std::unique_ptr<CControl>> ownedChildren_;
};

// The base of every pressable control: a pressed button is drawn brighter, its icon standing
// out.
class CButton : public CControl {
  public:
    void Draw() override;
};
