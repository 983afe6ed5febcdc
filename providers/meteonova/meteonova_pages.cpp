/*
 * Reads the MeteoNova forecast page and the names-service answer with one moving position, at,
 * which each step advances; once a marker is not found, at becomes npos and the later reads find
 * nothing. The forecast reader takes today's sun times, then walks the quarters of each day in
 * page order and fills the week's periods. The search reader walks result rows up to the end of
 * the table and builds display names and coordinate identifiers.
 */
#include "providers/meteonova/meteonova_pages.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "providers/colon_time.h"
#include "providers/meteonova/meteonova_urls.h"
#include "providers/russian_weather_words.h"
#include "providers/text_between.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kMaxPlaces = 10;

// The page's quarter 0 is the night, which the week keeps as the last period of the day.
int PeriodOfQuarter(int quarter) {
    // Quarter 0 maps to period 3, 1 to 0, 2 to 1 and 3 to 2.
    return quarter == 0 ? 3 : quarter - 1;
}

// The starting quarter: after "arrFRC[0][0]", the number between the third and the fourth ",".
// nullopt when there is no number there or it is outside 0..3.
std::optional<int> StartingQuarter(std::string_view text, size_t& at) {
    MoveTo(text, "arrFRC[0][0]", at);
    MovePast(text, ",", at);
    MovePast(text, ",", at);
    const std::string quarter = TextBetween(text, ",", ",", at);
    // The text must hold a digit; LeadingInteger alone cannot tell "0" from no number.
    if (quarter.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    const int value = LeadingInteger(quarter);
    if (value < 0 || value > 3) return std::nullopt;
    return value;
}

void ParseQuarter(std::string_view text, size_t& at, ForecastPeriod& period) {
    // Each call reads the next quoted cell after a comma. The order is fixed: pressure,
    // temperature, humidity, then wind.
    const auto next = [&] { return TextBetween(text, ",\"", "\"", at); };
    SetNumberIfGiven(next(), period.pressure);
    SetNumberIfGiven(next(), period.tempM);
    SetNumberIfGiven(next(), period.humidity);
    const std::string wind = next();
    // An empty wind cell leaves both wind fields of the period as they were.
    if (!wind.empty()) {
        period.windDir = MeteoNovaWindDirection(wind);
        period.windSpeed = MeteoNovaWindSpeed(wind, period.windDir);
    }
    // One more quoted cell is passed over before the condition text, which runs up to ")".
    MovePast(text, ",\"", at);
    if (const auto condition = FoundBetween(text, ",\"", ")", at))
        ApplyMeteoNovaCondition(*condition, period);
}

// Between two quarters: a "td4" cell makes the reading skip to the next "\"td".
void SkipSeparator(std::string_view text, size_t& at) {
    if (TextBetween(text, "td", "\"", at) == "4") MoveTo(text, "\"td", at);
    // A position that no longer finds anything stays so, rather than wrapping to the page start.
    if (at != kNone) ++at;
}

}  // namespace

int32_t MeteoNovaWindDirection(std::string_view cell) {
    // The two-letter points come first: "С-В<br>" contains "В<br>", so the one-letter entry would
    // match first if it came earlier.
    static constexpr std::array<std::pair<std::string_view, int32_t>, 9> kWinds{{
        {"штиль", 1},
        {"С-В<br>", 3},
        {"Ю-В<br>", 5},
        {"Ю-З<br>", 7},
        {"С-З<br>", 9},
        {"С<br>", 2},
        {"В<br>", 4},
        {"Ю<br>", 6},
        {"З<br>", 8},
    }};
    for (const auto& [text, code] : kWinds)
        if (cell.find(text) != std::string_view::npos) return code;
    return 0;
}

int32_t MeteoNovaWindSpeed(std::string_view cell, int32_t direction) {
    if (direction == 1) return 0;
    // The numbers follow the direction's tag; the direction itself may hold a "-".
    const size_t tag = cell.size() > 1 ? cell.find('>', 1) : kNone;
    if (tag == kNone) return kUnknownValue;
    const std::string_view speeds = cell.substr(tag + 1);
    if (speeds.find_first_of("0123456789") == kNone) return kUnknownValue;
    const size_t dash = speeds.find('-');
    if (dash == kNone) return LeadingInteger(speeds);
    const int64_t low = LeadingInteger(speeds.substr(0, dash));
    const int64_t high = LeadingInteger(speeds.substr(dash + 1));
    // A range is rounded half up: "5-7" gives 6.5, truncated to 6, and "4-7" gives 6.0.
    return static_cast<int32_t>(static_cast<double>(low + high) * 0.5 + 0.5);
}

void ApplyMeteoNovaCondition(std::string_view condition, ForecastPeriod& period) {
    period.clouds = RussianCloudCode(condition, kLowerCaseCloudWords);
    period.precipitation = RussianPrecipitationCode(condition);
    if (MentionsThunderstorm(condition)) {
        period.stormRain = 1;
        // With a thunderstorm, precipitation 1 is raised to 3; other codes stay.
        if (period.precipitation == 1) period.precipitation = 3;
    }
}

std::optional<ForecastWeek> ParseMeteoNovaForecast(std::string_view text) {
    size_t at = 0;
    MoveTo(text, "Долгота дня", at);
    if (at == kNone) return std::nullopt;
    ForecastWeek week;
    ForecastDay& today = week.days[0];
    // Only day 0 gets sun times; the other days' sun fields are not set here.
    ParseColonTime(TextBetween(text, "Восход: ", "<", at), today.sunriseHour, today.sunriseMinute);
    ParseColonTime(TextBetween(text, "Заход: ", "<", at), today.sunsetHour, today.sunsetMinute);

    const std::optional<int> start = StartingQuarter(text, at);
    if (!start) return std::nullopt;
    int first = *start;
    for (ForecastDay& day : week.days) {
        // Only today starts at the page's starting quarter. With a start of 2, today reads
        // quarters 2 and 3 into periods 1 and 2, and its periods 0 and 3 stay unknown. Every later
        // day reads all four quarters.
        for (int quarter = first; quarter <= 3; ++quarter) {
            ParseQuarter(text, at, day.periods[PeriodOfQuarter(quarter)]);
            SkipSeparator(text, at);
        }
        first = 0;
    }
    return week;
}

std::vector<SearchResult> ParseMeteoNovaSearch(std::string_view text) {
    std::vector<SearchResult> results;
    if (text.find("We have found no places with the name") != kNone ||
        text.find("no records found in geonames database") != kNone)
        return results;
    size_t at = 0;
    MoveTo(text, "records found for", at);
    if (at == kNone) return results;
    // Rows are read only up to the table's end, or the text's end when there is no "</table>".
    const size_t end = std::min(text.find("</table>", at), text.size());

    std::set<std::string> listed;
    while (results.size() < kMaxPlaces) {
        MoveTo(text, "href=\"/maps/google", at);
        if (at == kNone || at > end) break;
        std::string display = TextBetween(text, "\">", "<", at) + ", ";
        const std::string latitude = TextBetween(text, "class=\"latitude\">", "<", at);
        const std::string longitude = TextBetween(text, "class=\"longitude\">", "<", at);
        // A row without coordinates ends the list rather than being skipped.
        if (latitude.empty() || longitude.empty()) break;
        MoveTo(text, "href=\"", at);
        // The display name is the row's name, ", ", then the next two texts between '>' and '<'.
        display += TextBetween(text, ">", "<", at);
        display += TextBetween(text, ">", "<", at);
        if (at == kNone || at > end) break;
        // at has already moved past the row, so skipping with continue cannot repeat the same row.
        if (!IsCoordinateText(latitude) || !IsCoordinateText(longitude)) continue;
        // Duplicates are judged by display name, not by coordinates.
        if (!listed.insert(display).second) continue;
        results.push_back({display, "fi=" + latitude + "&la=" + longitude});
    }
    return results;
}
