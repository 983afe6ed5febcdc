#include "providers/intellicast/intellicast_pages.h"

#include <optional>
#include <string>

#include "common/time_math.h"
#include "providers/clock_time.h"
#include "providers/page_split.h"
#include "providers/service_identifier.h"
#include "providers/text_between.h"
#include "providers/wind_direction.h"

namespace {

constexpr std::string_view kPageStart = "<!DOCTYPE";
constexpr std::string_view kBlock = "id=\"extended\"";
constexpr std::string_view kStrongEnd = "</strong> ";
constexpr std::string_view kRowStart = "\"DateTime\">";
constexpr size_t kPages = 4;  // the extended forecast, then the hourly pages of days 0 to 2
constexpr const char* kHourMarkers[] = {"\"DateTime\">5 AM", "\"DateTime\">11 AM",
                                        "\"DateTime\">5 PM", "\"DateTime\">11 PM"};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The day of the month a heading such as "Mon 14" ends with; 0 when its last two characters hold
// no digit ("Today").
int32_t HeadingDay(const std::string& heading) {
    const std::string_view tail =
        std::string_view(heading).substr(heading.size() > 2 ? heading.size() - 2 : 0);
    if (tail.find_first_of("0123456789") == std::string_view::npos) return 0;
    return LeadingInteger(tail);
}

using Found = std::optional<std::string>;

void SetSunTime(const Found& text, int32_t& hour, int32_t& minute) {
    int32_t h = 0, m = 0;
    if (text && ParseClockTime(*text, h, m)) {
        hour = h;
        minute = m;
    }
}

// A number found between its markers ("" reads as 0); markers not found leave the value.
void SetNumber(const Found& text, int32_t& value) {
    if (text) value = LeadingInteger(*text);
}

void SetClouds(const Found& coverage, int32_t& clouds) {
    if (coverage) clouds = IntellicastCloudCode(LeadingInteger(*coverage));
}

void SetSpeed(const Found& speed, double metresPerUnit, int32_t& windSpeed) {
    if (speed)
        windSpeed = static_cast<int32_t>(LeadingInteger(*speed) * metresPerUnit / 3600 + 0.5);
}

// The precipitation of a period whose condition or third percentage was found; a thunderstorm
// is rain.
void SetPrecipitation(const Found& condition, const Found& p2, const Found& p3,
                      ForecastPeriod& period) {
    if (period.stormRain == 1) {
        period.precipitation = 3;
    } else if (condition || p3) {
        period.precipitation =
            IntellicastPrecipitationCode(condition.value_or(""), LeadingInteger(p2.value_or("")),
                                         LeadingInteger(p3.value_or("")));
    }
}

// One day of the extended forecast: the block up to the next one, read from at.
void ParseExtendedBlock(std::string_view block, size_t at, ForecastDay& day) {
    ForecastPeriod& period = day.periods[0];
    const Found condition = FoundBetween(block, "<br />", "<", at);
    period.stormRain = condition && Contains(*condition, "Thunderstorms") ? 1 : 0;
    SetNumber(FoundBetween(block, "\"Hi\">", "&deg", at), period.tempM);
    SetSunTime(FoundBetween(block, kStrongEnd, "</", at), day.sunriseHour, day.sunriseMinute);
    SetSunTime(FoundBetween(block, kStrongEnd, "</", at), day.sunsetHour, day.sunsetMinute);
    SetNumber(FoundBetween(block, "UV Index:</strong> ", "  (", at), period.uv);
    SetNumber(FoundBetween(block, kStrongEnd, "%", at), period.humidity);
    const Found p2 = FoundBetween(block, kStrongEnd, "%", at);
    const Found p3 = FoundBetween(block, kStrongEnd, "%", at);
    SetPrecipitation(condition, p2, p3, period);
    SetClouds(FoundBetween(block, "Cloud Coverage:</strong> ", "%", at), period.clouds);
    SetSpeed(FoundBetween(block, "(", "Km", at), 1000, period.windSpeed);
    if (const Found compass = FoundBetween(block, "deg;  (", ")", at))
        period.windDir = WindDirectionCode(*compass);
    for (int p = 1; p < 4; ++p) day.periods[p] = period;
}

// The end of the section that starts at `at` and runs to the next marker (npos: the text's end).
size_t SectionEnd(std::string_view text, std::string_view marker, size_t at) {
    return text.find(marker, at + marker.size());
}

// The blocks of the extended forecast page, one per day; the first is passed over when it is
// yesterday's. A heading without a day number ("Today") is never passed over.
void ParseExtendedPage(std::string_view page, const SystemTime& today, ForecastWeek& week) {
    SystemTime yesterday = today;
    const bool knowYesterday = AddDays(yesterday, -1);
    size_t at = page.find(kBlock);
    for (int i = 0; i < 7 && at != std::string_view::npos; ++i) {
        size_t end = SectionEnd(page, kBlock, at);
        if (i == 0) {
            const std::string heading = TextBetween(page.substr(0, end), "<strong>", "<", at);
            const int32_t day = HeadingDay(heading);
            if (knowYesterday && day != 0 && day == yesterday.day) {
                at = end;
                if (at == std::string_view::npos) break;
                end = SectionEnd(page, kBlock, at);
            }
        }
        ParseExtendedBlock(page.substr(0, end), at, week.days[i]);
        at = end;
    }
}

// One row of an hourly page, read from just after its time up to the next row.
void ParseHourlyRow(std::string_view row, size_t at, ForecastPeriod& period) {
    SetNumber(FoundBetween(row, "<td>", "&deg", at), period.tempM);
    MovePast(row, "<td>", at);
    MovePast(row, "<td>", at);
    SetNumber(FoundBetween(row, "<td>", "<br", at), period.uv);
    MovePast(row, "<td>", at);
    SetNumber(FoundBetween(row, "<td>", "%", at), period.humidity);
    const Found p2 = FoundBetween(row, "<td>", "%", at);
    const Found p3 = FoundBetween(row, "<td>", "%", at);
    SetClouds(FoundBetween(row, "<td>", "%", at), period.clouds);
    MovePast(row, "<td>", at);
    if (const Found compass = FoundBetween(row, "<td>", "<br", at))
        period.windDir = WindDirectionCode(*compass);
    SetSpeed(FoundBetween(row, "/>", "mph", at), 1609, period.windSpeed);
    MovePast(row, "<td>", at);
    const Found condition = FoundBetween(row, "<td>", "<", at);
    if (!condition && !p3) return;
    period.stormRain = condition && Contains(*condition, "T-Storms") ? 1 : 0;
    SetPrecipitation(condition, p2, p3, period);
}

// The rows of the hours 5 AM, 11 AM, 5 PM and 11 PM of one hourly page, each searched after the
// row before. A row that is not on the page leaves its period with the extended forecast's
// values.
void ParseHourlyPage(std::string_view page, ForecastDay& day) {
    size_t position = 0;
    MovePast(page, kPageStart, position);
    for (size_t j = 0; j < 4 && position != std::string_view::npos; ++j) {
        const std::string_view marker = kHourMarkers[j];
        const size_t row = page.find(marker, position);
        if (row == std::string_view::npos) continue;
        const size_t end = SectionEnd(page, kRowStart, row);
        ParseHourlyRow(page.substr(0, end), row + marker.size(), day.periods[j]);
        position = end == std::string_view::npos ? page.size() : end;
    }
}

}  // namespace

int32_t IntellicastCloudCode(int32_t coverage) {
    if (coverage < 0 || coverage > 100) return 0;
    if (coverage < 25) return 1;
    if (coverage < 50) return 2;
    if (coverage < 75) return 3;
    return 4;
}

int32_t IntellicastPrecipitationCode(std::string_view condition, int32_t p2, int32_t p3) {
    if (p3 >= 30) return p2 >= 50 ? 5 : 4;
    if (Contains(condition, "Light Rain") || Contains(condition, "Scattered Showers")) return 2;
    if (Contains(condition, "Showers") || Contains(condition, "Rain/Wind") ||
        Contains(condition, "Heavy Rain"))
        return 3;
    return 1;
}

ForecastWeek ParseIntellicastForecast(std::string_view text, const SystemTime& today,
                                      const std::vector<size_t>& pageStarts) {
    ForecastWeek week;
    const std::vector<std::string_view> pages = SplitPages(text, pageStarts, kPages, kPageStart);
    ParseExtendedPage(pages[0], today, week);
    for (size_t d = 0; d < 3; ++d) ParseHourlyPage(pages[d + 1], week.days[d]);
    return week;
}

std::vector<SearchResult> ParseIntellicastSearch(std::string_view text) {
    constexpr std::string_view kListTitle =
        "Intellicast -  Local Weather Forecast, Reports and Maps";
    std::vector<SearchResult> results;
    if (Contains(text, "Sorry, your search did not return any matches")) return results;
    const size_t title = text.find(kListTitle);
    size_t at = 0;
    if (title == std::string_view::npos) {
        // The site answered with the page of the one place that matched.
        SearchResult place;
        place.display = TextBetween(text, "Intellicast - ", "Weather", at);
        place.id = TextBetween(text, "&location=", "\"", at);
        if (!place.display.empty() && IsServiceIdentifier(place.id)) results.push_back(place);
        return results;
    }
    const size_t list = text.find("#E7F4FC; width: 100%", title + kListTitle.size());
    if (list == std::string_view::npos) return results;
    const size_t end = text.find("/table>", list);
    const std::string_view listed = text.substr(0, end);  // the whole rest when the end is missing
    at = list;
    for (;;) {
        SearchResult place;
        place.id = TextBetween(listed, "/Local/Weather.aspx?location=", "\"", at);
        if (place.id.empty()) break;
        const Found display = FoundBetween(listed, ">", "<", at);
        if (!display) break;
        place.display = *display;
        if (!place.display.empty() && IsServiceIdentifier(place.id)) results.push_back(place);
    }
    return results;
}
