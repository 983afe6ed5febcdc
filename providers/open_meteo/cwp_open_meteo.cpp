/*
 * Open-Meteo provider: requests one forecast answer for the place and its first local day, then
 * parses it into the week with the city's clock from CurrentPlace.
 */
#include "providers/open_meteo/cwp_open_meteo.h"

#include "providers/live_weather/live_user_agent.h"
#include "providers/open_meteo/open_meteo_forecast.h"
#include "providers/site_address.h"

CWP_OpenMeteo::CWP_OpenMeteo() : CLiveWeatherProvider("Open-Meteo", "101", kOpenMeteoRules) {}

HttpTransfer* CWP_OpenMeteo::RequestForecast(const NotifyTarget* notify, const char* location) {
    const std::optional<LivePlace> place = BeginLiveForecast(location);
    if (!place) return nullptr;
    SetHttpUserAgent(LiveUserAgent());
    const std::string site = SiteAddress("NIMBRELLE_SITE_OPEN_METEO", kOpenMeteoSite);
    return StartPages(
        {TextPage{OpenMeteoForecastUrl(site, place->id, place->firstDay), {}, {}, false}}, notify);
}

void CWP_OpenMeteo::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    const std::optional<LivePlace> place = CurrentPlace();
    if (!place) return;
    const LiveWeek live = ParseOpenMeteoForecast(*text, place->firstDay, place->cityClock);
    // As for MET Norway, the days whose sun times SetSunTimes reported go to uncheckedSunDays.
    uncheckedSunDays = live.polarDays;
    WriteForecast("Open-Meteo", locationName, live.week);
}
