/*
 * Handles search and places for the live-weather providers. A search request goes to the geocoding
 * service. Its answer fills the list and a map from display text to identifier. A forecast request
 * turns the stored identifier into a place that carries the computer's today and the city's zone
 * clock.
 */
#include "providers/live_weather/live_weather_provider.h"

#include "platform/core/system_time.h"
#include "providers/live_weather/live_user_agent.h"
#include "providers/live_weather/place_search.h"
#include "providers/site_address.h"

namespace {
constexpr int64_t kDay = 86400;
}  // namespace

HttpTransfer* CLiveWeatherProvider::RequestSearch(const NotifyTarget* notify, const char* query) {
    if (!BeginSearchRequest(query)) return nullptr;
    SetHttpUserAgent(LiveUserAgent());
    const std::string site = SiteAddress("NIMBRELLE_SITE_OPEN_METEO_GEOCODING", kGeocodingSite);
    return StartPages({TextPage{PlaceSearchUrl(site, searchText), {}, {}, false}}, notify);
}

void CLiveWeatherProvider::FillSearchResults(ISearchResultList* list) {
    if (!list) return;
    const std::string* text = FinishedText();
    if (!text || text->empty()) return;
    // The list and the map are reset only once an answer has arrived, so a missing or empty answer
    // leaves the previous results in place; ParsePlaceSearch gives unique display texts, so no
    // entry of locationIds is overwritten.
    list->ResetContent();
    locationIds.clear();
    for (const FoundPlace& place : ParsePlaceSearch(*text)) {
        locationIds[place.display] = place.id;
        list->AddString(place.display.c_str());
    }
}

std::optional<LivePlace> CLiveWeatherProvider::BeginLiveForecast(const char* location) {
    if (!BeginForecastRequest(location)) return std::nullopt;
    return CurrentPlace();
}

std::optional<LivePlace> CLiveWeatherProvider::CurrentPlace() const {
    const std::optional<PlaceId> id = ParsePlaceId(locationId);
    if (!id) return std::nullopt;
    SystemTime today = LocalClock().LocalNow();
    today.hour = today.minute = today.second = today.milliseconds = 0;
    int64_t firstDay = 0;
    if (!SystemTimeToSeconds(today, &firstDay)) return std::nullopt;
    // Wide enough for any zone's offset on either side of the week.
    auto cityClock = ZoneClock::Load(id->zone, firstDay - 2 * kDay, firstDay + 10 * kDay);
    if (!cityClock) return std::nullopt;
    return LivePlace{*id, firstDay, std::move(*cityClock)};
}
