/*
 * Requests and reads a MET Norway week for a place. RequestForecast queues the forecast page first
 * and then seven sun pages, one per local day, each with a cache file name built from the place,
 * the day and that day's offset. ParseForecast splits the finished text back into pages at
 * transfer->pageStarts. It relies on that order: page 0 is the forecast and page d+1 is the sun
 * answer for day d.
 */
#include "providers/met_norway/cwp_met_norway.h"

#include "common/folders.h"
#include "providers/live_weather/live_user_agent.h"
#include "providers/met_norway/met_norway_forecast.h"
#include "providers/site_address.h"

namespace {

constexpr int64_t kDay = 86400;

// The place as part of a cache file name: digits, ".", "-" and "_" only.
std::string PlaceKey(const PlaceId& place) {
    // Joins the four-decimal coordinates, then the elevation when known, with "_".
    std::string key = FourDecimals(place.latitude) + "_" + FourDecimals(place.longitude);
    // Appended piece by piece: GCC 12 misreads "_" + std::to_string(...) as an overlapping copy.
    if (place.elevation) {
        key += '_';
        key += std::to_string(*place.elevation);
    }
    return key;
}

}  // namespace

CWP_MetNorway::CWP_MetNorway() : CLiveWeatherProvider("MET_Norway", "102", kMetNorwayRules) {}

HttpTransfer* CWP_MetNorway::RequestForecast(const NotifyTarget* notify, const char* location) {
    const std::optional<LivePlace> place = BeginLiveForecast(location);
    // Without a place from BeginLiveForecast nothing is fetched and the caller gets nullptr.
    if (!place) return nullptr;
    // The service's terms: a User-Agent that names the program and how to reach its maker.
    SetHttpUserAgent(LiveUserAgent());
    const std::string site = SiteAddress("NIMBRELLE_SITE_MET_NORWAY", kMetNorwaySite);
    const std::string cache = ProgramCacheFolder();
    const auto cacheFile = [&](const std::string& name) {
        // With no cache folder every page gets an empty cache name.
        return cache.empty() ? std::string() : cache + name;
    };
    const std::string key = PlaceKey(place->id);
    std::vector<TextPage> pages;
    // The forecast must stay first: ParseForecast reads pages[0] as the forecast.
    pages.push_back({MetForecastUrl(site, place->id), {}, cacheFile("met-forecast-" + key), false});
    for (int64_t d = 0; d < 7; ++d) {
        const int64_t day = place->firstDay + d * kDay;
        // The offset the city's clock shows at noon that day.
        const int32_t offset =
            place->cityClock.OffsetAt(day + kDay / 2 - place->cityClock.OffsetAt(day));
        const std::string name =
            "met-sun-" + key + "-" + std::to_string(day / kDay) + "_" + std::to_string(offset);
        pages.push_back({MetSunUrl(site, place->id, day, offset), {}, cacheFile(name), true});
    }
    return StartPages(pages, notify);
}

void CWP_MetNorway::ParseForecast() {
    const std::string* text = FinishedText();
    if (!text) return;
    const std::optional<LivePlace> place = CurrentPlace();
    if (!place) return;
    const std::vector<size_t>& starts = transfer->pageStarts;
    std::vector<std::string_view> pages;
    for (size_t i = 0; i < starts.size(); ++i) {
        // Each page runs to the next page's start, and the last one runs to the end of the text.
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : text->size();
        pages.push_back(std::string_view(*text).substr(starts[i], end - starts[i]));
    }
    if (pages.empty()) return;
    const std::vector<std::string_view> sun(pages.begin() + 1, pages.end());
    const MetWeek met = ParseMetNorwayForecast(pages[0], sun, place->firstDay, place->cityClock);
    // The bits of days whose sun times SetSunTimes reported go to uncheckedSunDays.
    uncheckedSunDays = met.polarDays;
    WriteForecast("MET_Norway", locationName, met.week);
}
