/*
 * Reads GisMeteo's mobile pages with one position that moves forward through the whole page. The
 * forecast walks 28 blocks; each fills one period, whose day and quarter are derived from the
 * block's index. Search collects station numbers and names after the search-word line. Wind and
 * precipitation texts become the week's codes here, and cloud and precipitation words go through
 * the shared Russian word lists.
 */
#include "providers/gismeteo_wap/gismeteo_wap_pages.h"

#include <array>
#include <utility>

#include "providers/gismeteo_wap/gismeteo_wap_urls.h"
#include "providers/russian_weather_words.h"
#include "providers/text_between.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kStyledBlock = "<div style=\"font-size";
constexpr std::string_view kInlineValue = "inline;\">";

// Reads one block starting from at and leaves at after the block's last value, so the next call
// continues from there.
void ParseBlock(std::string_view text, size_t& at, ForecastPeriod& period) {
    MoveTo(text, kStyledBlock, at);
    if (const auto clouds = FoundBetween(text, "<div>", "</div>", at))
        period.clouds = RussianCloudCode(*clouds, kLowerCaseCloudWords);
    MoveTo(text, kStyledBlock, at);
    if (const auto precipitation = FoundBetween(text, ">", "</div>", at))
        ApplyGisMeteoWapPrecipitation(*precipitation, period);
    // The temperature is the first tag text after the next span. Pressure, humidity and wind speed
    // are the following inline values, in that order.
    MoveTo(text, "<span", at);
    SetNumberIfGiven(TextBetween(text, ">", "<", at), period.tempM);
    SetNumberIfGiven(TextBetween(text, kInlineValue, "</div>", at), period.pressure);
    SetNumberIfGiven(TextBetween(text, kInlineValue, "</div>", at), period.humidity);
    if (const auto wind = FoundBetween(text, "<strong>", "</strong>", at))
        period.windDir = GisMeteoWapWindDirection(*wind);
    SetNumberIfGiven(TextBetween(text, kInlineValue, "</div>", at), period.windSpeed);
}

}  // namespace

int32_t GisMeteoWapWindDirection(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, int32_t>, 9> kWinds{{
        {"штиль", 1},
        {"С", 2},
        {"С-В", 3},
        {"В", 4},
        {"Ю-В", 5},
        {"Ю", 6},
        {"Ю-З", 7},
        {"З", 8},
        {"С-З", 9},
    }};
    for (const auto& [name, code] : kWinds)
        if (name == text) return code;
    return 0;
}

void ApplyGisMeteoWapPrecipitation(std::string_view text, ForecastPeriod& period) {
    period.precipitation = RussianPrecipitationCode(text);
    if (MentionsThunderstorm(text)) {
        period.stormRain = 1;
        // A thunderstorm whose text gave code 1 (no precipitation) counts as rain, code 3.
        if (period.precipitation == 1) period.precipitation = 3;
    }
    if (MentionsHaze(text)) period.fog = 1;
}

ForecastWeek ParseGisMeteoWapForecast(std::string_view text) {
    ForecastWeek week;
    size_t at = 0;
    // The loop also stops once the position has run off the page, which leaves the remaining
    // periods unknown.
    for (int block = 0; block < 28 && at != kNone; ++block) {
        // Quarter 0 is the night, which the week keeps as the last period of the day.
        const int quarter = block / 7;
        const int day = 6 - block % 7;
        ParseBlock(text, at, week.days[day].periods[quarter == 0 ? 3 : quarter - 1]);
    }
    return week;
}

std::vector<SearchResult> ParseGisMeteoWapSearch(std::string_view text) {
    std::vector<SearchResult> results;
    // The site's no-such-place text gives an empty list.
    if (text.find("В базе сайта таких городов нет") != kNone) return results;
    // Places are read only after the search-word line; without that line the list is empty.
    size_t at = text.find("Слово поиска:");
    while (at != kNone) {
        std::string station = TextBetween(text, "field_wmo=", "&", at);
        // The first row without a field_wmo value ends the list.
        if (station.empty()) break;
        std::string display = TextBetween(text, ">", "<", at);
        if (!display.empty() && IsStationNumber(station))
            results.push_back({std::move(display), std::move(station)});
    }
    return results;
}
