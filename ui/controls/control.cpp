/*
 * Base of a tree of UI controls. Each control keeps its rectangle relative to its parent, plus an
 * absolute one recomputed from the parent's. Images are looked up by name in the shared image
 * cache, and an own surface is made only for a frame or overlay. Compose paints frames into own
 * surfaces and images into the parent's surface. Draw blits own surfaces at their absolute
 * positions. OnPress, OnRelease and OnHover route pointer events through the children and record
 * the chosen control in the shared pointer state. Refresh climbs to the root and runs compose,
 * draw and present.
 */
#include "ui/controls/control.h"

#include <algorithm>

#include "graphics/draw.h"
#include "graphics/fade.h"
#include "graphics/gfx_engine.h"
#include "graphics/image_cache.h"
#include "ui/controls/pointer_state.h"

namespace {

CSurface* LookUp(const std::string& name) {
    // An empty name means no image and skips the cache lookup.
    if (name.empty()) return nullptr;
    return ImageCache().GetImage(name);
}

// Centring offset: (space - size) / 2 rounded by adding 0.5 and truncating toward zero.
int CentreOffset(int space, int size) {
    // For example, space 40 and size 25 give 7.5 + 0.5 = 8. Space 20 and size 26 give -3 + 0.5 =
    // -2.5, which truncates to -2.
    return static_cast<int>((space - size) * 0.5 + 0.5);
}

}  // namespace

CControl::CControl() = default;

CControl::~CControl() {
    // The shared pointer state must never point at a control that is gone.
    ControlPointerState& p = ControlPointer();
    if (p.pressedControl == this) p.pressedControl = nullptr;
    if (p.hoverControl == this) p.hoverControl = nullptr;
}

void CControl::Reset() {
    surface_.reset();
    // The image pointers are only cleared here; this control does not delete them.
    image_ = pressedImage_ = frameImage_ = overlayImage_ = nullptr;
    frameCornerWidth_ = frameCornerHeight_ = 0;
    reflection_ = 0;
    parent_ = nullptr;
    pressed_ = 0;
    rect_ = Area{};
    releasedChild_ = 0;
    absRect_ = Area{};
    opacity_ = 255;
    visible_ = 1;
    pressHighlight_ = 1;
    // Children added before a second Init stay: they still point at this control.
}

void CControl::Init(const ControlDesc& desc) {
    Reset();
    rect_ = MakeArea(desc.rect.x, desc.rect.y, desc.rect.width, desc.rect.height);
    absRect_ = rect_;
    parent_ = desc.parent;
    if (parent_ != nullptr) {
        // AddChild ignores duplicates, so a second Init with the same parent does not list this
        // control twice.
        parent_->AddChild(this);
        // This uses the parent's absolute position at this moment. Later moves are picked up by
        // the UpdateAbsolute calls in the draw and pointer paths.
        absRect_ = MakeArea(parent_->absRect_.x + rect_.x, parent_->absRect_.y + rect_.y,
                            rect_.width, rect_.height);
    }
    frameCornerWidth_ = desc.frameCornerWidth;
    frameCornerHeight_ = desc.frameCornerHeight;
    reflection_ = desc.reflection;
    image_ = LookUp(desc.image);
    pressedImage_ = LookUp(desc.pressedImage);
    frameImage_ = LookUp(desc.frame);
    overlayImage_ = LookUp(desc.overlay);
    // A control with only a plain or pressed image needs no surface of its own, because its image
    // is drawn into the parent's surface by Compose.
    if (frameImage_ == nullptr && overlayImage_ == nullptr) return;
    RecreateSurface(false);
}

void CControl::RecreateSurface(bool withMask) {
    surface_.reset();
    // A zero or negative size leaves surface_ empty, so Compose and DrawOwnSurface skip it.
    if (rect_.width <= 0 || rect_.height <= 0) return;
    auto surface = std::make_unique<CSurface>();
    // A surface that cannot be made leaves the control drawing nothing of its own.
    if (!surface->Create(rect_.width, rect_.height, true) || surface->IsIncomplete(true)) return;
    surface_ = std::move(surface);
    if (withMask) EnsureMask();
}

void CControl::EnsureMask() {
    if (surface_ && surface_->Mask() == nullptr) surface_->CreateMask();
}

CControl* CControl::AddChild(CControl* control) {
    if (control == nullptr) return nullptr;
    if (std::find(children_.begin(), children_.end(), control) == children_.end()) {
        children_.push_back(control);
        // childCount_ mirrors children_.size(), and every loop is bounded by both.
        childCount_ = static_cast<uint32_t>(children_.size());
    }
    return control;
}

CControl* CControl::AdoptChild(std::unique_ptr<CControl> control) {
    CControl* raw = AddChild(control.get());
    // ownedChildren_ keeps the child alive, while children_ holds the same raw pointer for
    // traversal. A null control is dropped and nothing is stored.
    if (raw != nullptr) ownedChildren_.push_back(std::move(control));
    return raw;
}

void CControl::setOpacity(int alpha) {
    // Out-of-range values are clamped: 300 becomes 255 and -5 becomes 0.
    opacity_ = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

void CControl::SetRect(const Area& rect) {
    rect_ = MakeArea(rect.x, rect.y, rect.width, rect.height);
    if (parent_ == nullptr) {
        absRect_ = rect_;
    } else {
        UpdateAbsolute(true);
    }
}

void CControl::UpdateAbsolute(bool withEdges) {
    if (parent_ != nullptr) {
        absRect_.x = parent_->absRect_.x + rect_.x;
        absRect_.y = parent_->absRect_.y + rect_.y;
    }
    // Without edges only the position follows the parent, and the width and height keep their last
    // values.
    if (withEdges) absRect_ = MakeArea(absRect_.x, absRect_.y, rect_.width, rect_.height);
}

void CControl::CentredImagePosition(const CSurface& img, int x, int y, int* outX, int* outY) const {
    *outX = x + CentreOffset(rect_.width, img.Width());
    *outY = y + CentreOffset(rect_.height, img.Height());
}

// The image goes into target, which is the parent's surface. Children compose into this control's
// surface, or get null when it has none and then draw no image.
void CControl::Compose(CSurface* target) {
    if (surface_) {
        surface_->Clear();
        if (frameImage_ != nullptr) {
            DrawFrame(*frameImage_, 0, 0, rect_.width, rect_.height, frameCornerWidth_,
                      frameCornerHeight_, surface_.get(), 255);
        }
    }
    if (target != nullptr) {
        const CSurface* img = image_;
        int alpha = 255;
        // A pressed control shows pressedImage_ when it has one; otherwise it shows the normal
        // image at half alpha.
        if (pressed_ != 0) {
            if (pressedImage_ != nullptr) {
                img = pressedImage_;
            } else {
                alpha = 128;
            }
        }
        if (img != nullptr) {
            int x = 0, y = 0;
            CentredImagePosition(*img, rect_.x, rect_.y, &x, &y);
            ::Draw(*img, x, y, target, alpha);
        }
    }
    for (size_t i = 0; i < childCount_ && i < children_.size(); ++i) {
        children_[i]->Compose(surface_.get());
    }
}

void CControl::DrawOwnSurface() {
    if (!surface_) return;
    UpdateAbsolute(false);
    ::Draw(*surface_, absRect_.x, absRect_.y, nullptr, opacity_);
    if (reflection_ != 0) DrawReflection(*surface_, absRect_.x, absRect_.y, opacity_);
}

void CControl::Draw() {
    // A hidden control also hides all of its children.
    if (visible_ == 0) return;
    DrawOwnSurface();
    for (size_t i = 0; i < childCount_ && i < children_.size(); ++i) children_[i]->Draw();
}

void CButton::Draw() {
    if (visible_ == 0) return;
    DrawOwnSurface();
    if (pressed_ != 0 && pressHighlight_ != 0) {
        DrawOwnSurface();
        // When pressed with highlighting on, the normal image is drawn centred on the absolute
        // rectangle at the control's opacity, along with its reflection when one is set.
        if (image_ != nullptr) {
            UpdateAbsolute(false);
            int x = 0, y = 0;
            CentredImagePosition(*image_, absRect_.x, absRect_.y, &x, &y);
            ::Draw(*image_, x, y, nullptr, opacity_);
            if (reflection_ != 0) DrawReflection(*image_, x, y, opacity_);
        }
    }
    for (size_t i = 0; i < childCount_ && i < children_.size(); ++i) children_[i]->Draw();
}

bool CControl::OnPress(int x, int y) {
    UpdateAbsolute(true);
    // Children are tried first, so the innermost control under the point takes the press; this
    // control takes it only when no child does.
    if (!absRect_.Contains(x, y)) return false;
    for (size_t i = 0; i < childCount_ && i < children_.size(); ++i) {
        if (children_[i]->OnPress(x, y)) return true;
    }
    pressed_ = 1;
    ControlPointer().pointerState = 2;
    ControlPointer().pressedControl = this;
    return true;
}

bool CControl::OnRelease(int x, int y) {
    // A release is not hit-tested. It runs through the children until one claims it, and
    // releasedChild_ records that child's 1-based index. It is 0 when this control was the pressed
    // one.
    pressed_ = 0;
    for (size_t i = 0; i < childCount_ && i < children_.size(); ++i) {
        if (children_[i]->OnRelease(x, y)) {
            releasedChild_ = static_cast<uint32_t>(i + 1);
            return true;
        }
    }
    ControlPointerState& p = ControlPointer();
    if (p.pressedControl == this) {
        releasedChild_ = 0;
        p.pressedControl = nullptr;
        return true;
    }
    return false;
}

bool CControl::OnHover(int x, int y) {
    UpdateAbsolute(true);
    if (!absRect_.Contains(x, y)) return false;
    // Any control containing the point marks itself as hovered; its children are not consulted.
    ControlPointer().hoverControl = this;
    return true;
}

void CControl::Refresh() {
    // The call climbs to the root, so the whole tree is composed, drawn and presented together.
    if (parent_ != nullptr) {
        parent_->Refresh();
        return;
    }
    Compose(nullptr);
    Draw();
    Present();
}
