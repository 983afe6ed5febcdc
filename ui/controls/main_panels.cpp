/*
 * Owns the main screen's five controls and keeps them in step. Show feeds the header, temperature
 * label, footer and arrows from one location's day and period, and decides whether temperature and
 * footer are visible. Draw applies one alpha to all of them. Each change of city or period
 * rebuilds the tray tip and passes it to onTrayTip.
 */
#include "ui/controls/main_panels.h"

#include "forecast/forecast_model.h"
#include "forecast/location_record.h"
#include "forecast/period_scheme.h"
#include "ui/controls/tray_tip.h"

MainPanels::MainPanels(const PanelContext& context) : context_(context) {
    // Every control starts with no city and unknown values, and the footer is created hidden; the
    // first Show fills in the texts.
    header_ = std::make_unique<CCtrlMainHeader>(context_, std::string(), 0, 0);
    temp_ = std::make_unique<CCtrlTemp>(context_, kUnknownForecastValue, kUnknownForecastValue,
                                        kUnknownForecastValue);
    footer_ = std::make_unique<CCtrlMainFooter>(context_, 0, 0, false, false);
    forePanel_ = std::make_unique<CCtrlForePanel>(context_);
    arrows_ = std::make_unique<NavArrows>(context_, 0, 0);
}

void MainPanels::SetContext(const PanelContext& context) {
    context_ = context;
    // Only the header and the temperature take the new context; the footer, message panel and
    // arrows keep the copy they were built with.
    header_->SetContext(context);
    temp_->SetContext(context);
}

void MainPanels::SetCity(const LocationRecord& location) {
    cityName_ = location.noCity ? std::string() : location.DisplayName();
    header_->SetCity(cityName_);
    RebuildTrayTip(location);
}

void MainPanels::Show(const LocationRecord& location, int day, int period) {
    const std::string name = location.noCity ? std::string() : location.DisplayName();
    // The city is reset only when the name changes or the header title is empty, so repeating the
    // same name does not recompose the header.
    if (name != cityName_ || header_->title().empty()) {
        cityName_ = name;
        header_->SetCity(cityName_);
    }
    // The model period is mapped through the location's period rotation to the index of the
    // part-of-day word.
    const int part = PeriodLabelIndex(location.rotatedPeriods, period);
    // Forced: the date words depend on the settings and the clock, not only on the day.
    header_->SetDay(day, part, true);
    header_->SetCaption(day, part);
    available_ = PeriodStatus(location, day, period) == kPeriodForecast;
    // Without a forecast, the temperature and footer keep their previous texts and are only
    // hidden.
    if (available_) {
        const PeriodValues& v = location.days[day].periods[period].values;
        temp_->SetTemperatures(v.tempM, v.tempL, v.tempH);
        footer_->SetWeather(v.clouds, v.precipitation, v.stormRain != 0, v.stormSnow != 0);
    }
    temp_->setVisible(available_);
    footer_->setVisible(available_);
    arrows_->SetIndexes(day, period);
    RebuildTrayTip(location);
}

void MainPanels::Draw(int alpha) {
    // Opacities are set before the alpha check, so a zero alpha still leaves every panel at 0 for
    // later draws.
    header_->setOpacity(alpha);
    header_->setCaptionStripOpacity(alpha);
    temp_->setOpacity(alpha);
    footer_->setOpacity(alpha);
    // The arrows' opacity is a byte field, hence the clamp to 0..255 here.
    arrows_->opacity = static_cast<uint8_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    // Nothing is drawn at alpha 0 or below. The message panel is drawn separately, through
    // DrawNoData.
    if (alpha <= 0) return;
    header_->Draw();
    temp_->Draw();
    footer_->Draw(false);
    arrows_->Draw();
}

void MainPanels::RebuildTrayTip(const LocationRecord& location) {
    // The tip builder receives both the location and these panels.
    trayTip_ = BuildTrayTip(&location, this);
    if (onTrayTip) onTrayTip(trayTip_);
}
