#pragma once
// The header of the main screen: the city's name and, in a strip of its own, which day and part
// of the day are shown. Its extended form (taller, with the day or the date) serves the
// extended-information screen.
#include <cstdint>
#include <string>

#include "graphics/surface.h"
#include "ui/controls/control.h"
#include "ui/controls/panel_context.h"

class CCtrlMainHeader : public CControl {
  public:
    // An empty city name shows the no-city text.
    CCtrlMainHeader(const PanelContext& context, const std::string& cityName, int day,
                    int partOfDay);

    void SetCity(const std::string& name);
    // The extended caption: the date of today + day with DateExt set, else the day word. Does
    // nothing when the day is unchanged and not forced; a day outside 0..6 keeps the caption
    // (for the day words).
    void SetDay(int day, int partOfDay, bool force);
    // The main-screen caption: "<day word or date>, <part of day>", drawn into the strip.
    void SetCaption(int day, int partOfDay);
    void SetExtended(bool extended);
    // New settings (units, date display, date picture) or clock; texts are not redone.
    void SetContext(const PanelContext& context) { context_ = context; }

    void Draw() override;
    void Compose(CSurface* target) override;
    // Lays the strip into the header's surface at its place and copies that surface into
    // surface (the extended screen's opening picture).
    void CopyInto(CSurface& surface);

    const std::string& title() const { return title_; }
    const std::string& caption() const { return caption_; }
    const std::string& extendedCaption() const { return extendedCaption_; }
    bool extended() const { return extended_ != 0; }
    int shownDay() const { return day_; }
    int shownPartOfDay() const { return partOfDay_; }
    int captionStripY() const { return captionStripY_; }
    const CSurface& captionStrip() const { return captionStrip_; }
    void setCaptionStripOpacity(int alpha);

  private:
    // The date of today + day with the DateFormat picture.
    std::string DateText(int day) const;
    void ComposeCaptionStrip();

    PanelContext context_;
    std::string title_;
    std::string caption_;
    std::string extendedCaption_;
    int liteHeight_ = 0;
    int extendedHeight_ = 0;
    int captionStripY_ = 0;
    int8_t day_ = -1;
    uint8_t partOfDay_ = 0;
    uint32_t extended_ = 0;
    CSurface captionStrip_;
    uint8_t captionStripOpacity_ = 255;
};
