// Day and period navigation in the main window: the pointer, wheel and key messages go to the
// navigation, which hands the frame tick its targets and asks back for hit tests and the taps'
// commands.
#include "app/orvella.h"
#include "forecast/forecast_model.h"

// Each callback captures this, and each one checks panels_ before use, so hit tests stay valid
// while the panels are absent.
void COrvella::SetUpNavigation() {
    NavigationCallbacks callbacks;
    callbacks.post = [this](uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (window_) window_->Post(message, wParam, lParam);
    };
    callbacks.hitTestArrows = [this](int x, int y) {
        // A result of 0 means no arrow was hit, which is also the result when there are no panels.
        return panels_ ? panels_->arrows().HitTest(x, y) : 0;
    };
    callbacks.hitsHeader = [this](int x, int y) {
        return panels_ && panels_->header().absoluteRect().Contains(x, y);
    };
    callbacks.hitsMessagePanel = [this](int x, int y) {
        return panels_ && panels_->forePanel().PanelRect().Contains(x, y);
    };
    callbacks.periodStatus = [this](int day, int period) {
        const LocationRecord* current = locations_.Current();
        // Without a current city every period reports kPeriodNoCity.
        return current != nullptr ? PeriodStatus(*current, day, period) : kPeriodNoCity;
    };
    callbacks.updateWeather = [this] { UpdateWeatherCommand(); };
    callbacks.renameCity = [this] { RenameCityCommand(); };
    callbacks.selectCity = [this] { SelectCityCommand(); };
    callbacks.extendedInformation = [this] { ExtendedInformationCommand(); };
    nav_.SetCallbacks(std::move(callbacks));
}

intptr_t COrvella::OnLButtonDown(uintptr_t wParam, intptr_t lParam) {
    // While input is disabled, a press reaches neither the base class nor the navigation. Moves
    // and releases still pass through.
    if (!nav_.inputEnabled()) return 0;
    CApplication::OnLButtonDown(wParam, lParam);
    nav_.OnButtonDown(GetXLParam(lParam), GetYLParam(lParam));
    return 0;
}

intptr_t COrvella::OnMouseMove(uintptr_t wParam, intptr_t lParam) {
    // The controls' drag cancellation first, then the picture's drag.
    CApplication::OnMouseMove(wParam, lParam);
    nav_.OnMouseMove(GetXLParam(lParam), GetYLParam(lParam), buttonState() != 0);
    return 0;
}

intptr_t COrvella::OnLButtonUp(uintptr_t wParam, intptr_t lParam) {
    CApplication::OnLButtonUp(wParam, lParam);
    nav_.OnButtonUp(GetXLParam(lParam), GetYLParam(lParam));
    return 0;
}

intptr_t COrvella::OnMouseWheel(uintptr_t wParam, intptr_t) {
    // The high word of wParam is the signed wheel delta, so a scroll down arrives as a negative
    // number.
    nav_.OnMouseWheel(static_cast<int16_t>(HiWord(wParam)));
    return 0;
}

intptr_t COrvella::OnKeyDown(uintptr_t wParam, intptr_t lParam) {
    // A key that the navigation consumes never reaches the base class.
    if (nav_.OnKeyDown(static_cast<uint32_t>(wParam))) return 0;
    return CApplication::OnKeyDown(wParam, lParam);
}

intptr_t COrvella::OnKeyUp(uintptr_t wParam, intptr_t lParam) {
    if (nav_.OnKeyUp(static_cast<uint32_t>(wParam))) return 0;
    return CApplication::OnKeyUp(wParam, lParam);
}
