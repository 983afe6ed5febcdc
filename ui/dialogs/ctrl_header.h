#pragma once
// The header panel at the top of a scrolling dialog: a title in bold and a subtitle below it
// (several lines in the extended header).
#include <cstdint>
#include <string>

#include "ui/controls/control.h"

class CCtrlHeader : public CControl {
  public:
    CCtrlHeader(const std::string& title, const std::string& subtitle, bool extended,
                int screenWidth, float scale);
    void Compose(CSurface* target) override;

    const std::string& title() const { return title_; }
    const std::string& subtitle() const { return subtitle_; }

  private:
    std::string title_;
    std::string subtitle_;
    uint32_t extended_ = 0;
    float scale_ = 1.0f;
};
