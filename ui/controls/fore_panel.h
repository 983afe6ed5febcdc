#pragma once
// The message panel in the middle of a period without forecast: "NO FORECAST" on a square
// panel with a reflection below it.
#include "common/area.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlForePanel : public CControl {
  public:
    explicit CCtrlForePanel(const PanelContext& context);

    // The panel at its place moved by (dx, dy), at alpha 255, with its reflection when dy <= 0.
    void DrawAt(int dx, int dy);
    // The centred square: left, top, right, bottom (inclusive).
    Area PanelRect() const { return rect_; }
    int panelSize() const { return panelSize_; }

  private:
    PanelContext context_;
    int panelSize_ = 0;
};
