/*
 * Turns the text of the service's pages into a forecast week and into a list of search places. The
 * forecast parser splits the concatenated text into 7 daily and 20 hourly pages, either by the
 * recorded page starts or by each page's "<!DOCTYPE" marker. A daily page fills all four periods
 * of its day plus sunrise and sunset, and hourly page n fills period n % 4 of day n / 4. Within a
 * page, the reads share one position that is passed from each marker search to the next, so fields
 * must be read in the order the page lists them.
 */
#include "providers/accuweather/accuweather_pages.h"

#include <algorithm>
#include <cmath>

#include "providers/accuweather/accuweather_icons.h"
#include "providers/clock_time.h"
#include "providers/text_between.h"
#include "providers/wind_direction.h"

namespace {

constexpr std::string_view kPageStart = "<!DOCTYPE";
constexpr int kDetailPages = 7;
constexpr int kHourlyPages = 20;

// Keeps absurd page numbers from overflowing the conversion to an integer; anything this far
// out of range is reported by the consistency check all the same.
int32_t Clamped(double value) {
    // Written as !(value > -1e6) so that NaN also fails the test and maps to the low bound.
    if (!(value > -1e6)) return -1000000;
    if (value > 1e6) return 1000000;
    return static_cast<int32_t>(value);
}

bool IsCelsius(std::string_view text) {
    // A 'C' anywhere in the text counts, so the unit marker alone decides between Celsius and
    // Fahrenheit.
    return text.find('C') != std::string_view::npos;
}

// One page of the concatenated text: from its "<!DOCTYPE" to the next one. Reading each page
// within its own bounds keeps a page that lacks a marker from taking the value of the page after
// it, and from shifting every later page onto the wrong day.
std::string_view PageAt(std::string_view text, size_t position) {
    // Searching from position + 1 skips the marker this page itself starts with; the last page
    // runs to the end of the text.
    const size_t next = text.find(kPageStart, position + 1);
    return text.substr(position,
                       next == std::string_view::npos ? std::string_view::npos : next - position);
}

void ApplyIconText(const std::string& text, ForecastPeriod& period) {
    // An empty text leaves the period's icon codes untouched.
    if (!text.empty()) ApplyAccuWeatherIcon(LeadingInteger(text), period);
}

void ApplyWindText(const std::string& text, ForecastPeriod& period) {
    if (text.empty()) return;
    const Wind wind = ParseWind(text);
    period.windDir = wind.direction;
    period.windSpeed = wind.speed;
}

void ParseDetailPage(std::string_view page, ForecastDay& day) {
    // The daily values are read into period 0 and then copied to periods 1 to 3; the hourly pages,
    // parsed later, overwrite only the fields they find.
    ForecastPeriod& period = day.periods[0];
    size_t at = 0;
    MoveTo(page, "_Date", at);
    ApplyIconText(TextBetween(page, "icons/", ".png", at), period);
    const std::string temperature = TextBetween(page, ">: ", "<", at);
    if (!temperature.empty()) period.tempM = DetailTemperature(temperature);
    // The skipped ">:" markers step over fields between the temperature and the wind, and four
    // more before the UV bar; these counts decide which field each later read lands on.
    MovePast(page, ">:", at);
    ApplyWindText(TextBetween(page, ">: ", "<", at), period);
    for (int i = 0; i < 4; ++i) MovePast(page, ">:", at);
    const std::string uv = TextBetween(page, "Bars/5/", ".png", at);
    if (!uv.empty()) period.uv = LeadingInteger(uv);
    for (int p = 1; p < 4; ++p) day.periods[p] = period;

    // hour and minute are reused for sunset; this is safe because ParseClockTime sets both
    // whenever it returns true.
    int32_t hour = 0, minute = 0;
    if (ParseClockTime(TextBetween(page, "_Sunrise\">: ", "<", at), hour, minute)) {
        day.sunriseHour = hour;
        day.sunriseMinute = minute;
    }
    if (ParseClockTime(TextBetween(page, "_SunsetN\">: ", "<", at), hour, minute)) {
        day.sunsetHour = hour;
        day.sunsetMinute = minute;
    }
}

void ParseHourlyPage(std::string_view page, ForecastPeriod& period) {
    size_t at = 0;
    MoveTo(page, "_Date", at);
    // Without the date marker the page counts as missing, and the period keeps the daily values
    // copied into it.
    if (at == std::string_view::npos) return;
    ApplyIconText(TextBetween(page, "icons/", ".png", at), period);
    const std::string temperature = TextBetween(page, "_lT\">", "<", at);
    if (!temperature.empty()) period.tempM = HourlyTemperature(temperature);
    MovePast(page, ">:", at);
    const std::string humidity = TextBetween(page, ">: ", "%", at);
    if (!humidity.empty()) period.humidity = LeadingInteger(humidity);
    ApplyWindText(TextBetween(page, ">: ", "<", at), period);
    // Three ">:" fields lie between the wind and the UV value.
    for (int i = 0; i < 3; ++i) MovePast(page, ">:", at);
    const std::string uv = TextBetween(page, ">: ", "<", at);
    if (!uv.empty()) period.uv = LeadingInteger(uv);
}

}  // namespace

int32_t DetailTemperature(std::string_view text) {
    const int64_t degrees = LeadingInteger(text);
    if (IsCelsius(text)) return static_cast<int32_t>(degrees);
    // degrees * 5 - 160 over 9 is (F - 32) * 5 / 9. 75 F gives 23.9, plus 0.5 truncates to 24; -10
    // F gives -23.3 + 0.5 = -22.8, which truncates toward zero to -22, where HourlyTemperature
    // gives -23.
    const float scaled = static_cast<float>(degrees * 5 - 160);
    return Clamped(scaled / 9 + 0.5f);
}

int32_t HourlyTemperature(std::string_view text) {
    const int64_t degrees = LeadingInteger(text);
    if (IsCelsius(text)) return static_cast<int32_t>(degrees);
    return Clamped(std::round(static_cast<double>(degrees * 5 - 160) / 9));
}

Wind ParseWind(std::string_view text) {
    Wind wind;
    const size_t firstBlank = text.find(' ');
    // The word before the first blank is the compass word; with no blank, the whole text is taken
    // as the direction and the speed stays 0.
    wind.direction = WindDirectionCode(text.substr(0, firstBlank));
    int64_t speed = 0;
    if (firstBlank != std::string_view::npos) {
        const std::string_view rest = text.substr(firstBlank + 1);
        speed = LeadingInteger(rest.substr(0, rest.find(' ')));
    }
    // Any "mph" makes the unit a mile of 1609 metres, otherwise a kilometre. 15 km/h gives 4.17 +
    // 0.5, truncated to 4 m/s; 10 mph gives 4.47 + 0.5, also 4.
    const double metresPerUnit = text.find("mph") != std::string_view::npos ? 1609 : 1000;
    wind.speed = Clamped(static_cast<double>(speed) * metresPerUnit / 3600 + 0.5);
    return wind;
}

ForecastWeek ParseAccuWeatherForecast(std::string_view text,
                                      const std::vector<size_t>& pageStarts) {
    ForecastWeek week;
    // Any count of starts other than 27 falls back to splitting by markers.
    const bool known = pageStarts.size() == kDetailPages + kHourlyPages;
    size_t position = 0;
    for (int k = 0; k < kDetailPages + kHourlyPages; ++k) {
        std::string_view page;
        if (known) {
            // Starts are clamped to the text size, and a start past its successor yields an empty
            // page, so out-of-order starts stay inside the text.
            const size_t start = std::min(pageStarts[k], text.size());
            const size_t end =
                k + 1 < kDetailPages + kHourlyPages ? pageStarts[k + 1] : text.size();
            page = text.substr(start, end > start ? end - start : 0);
            if (page.find(kPageStart) == std::string_view::npos) continue;  // a page that failed
        } else {
            MoveTo(text, kPageStart, position);
            // With fewer than 27 markers the loop ends early, and the remaining days and periods
            // keep their defaults.
            if (position == std::string_view::npos) break;
            page = PageAt(text, position);
            // Advancing by the page's size puts position on the next marker, or at the end of the
            // text after the last page.
            position += page.size();
        }
        if (k < kDetailPages) {
            ParseDetailPage(page, week.days[k]);
        } else {
            const int hourly = k - kDetailPages;
            // Hourly pages 0 to 19 map to day hourly / 4, period hourly % 4: hourly page 6 fills
            // day 1, period 2.
            ParseHourlyPage(page, week.days[hourly / 4].periods[hourly % 4]);
        }
    }
    return week;
}

std::vector<SearchResult> ParseAccuWeatherSearch(std::string_view text) {
    constexpr std::string_view kHref = "href=\"";
    std::vector<SearchResult> results;
    // Only links inside the first <ul> are taken; without a closing "</ul>", links are read to the
    // end of the text.
    const size_t start = text.find("<ul>");
    if (start == std::string_view::npos) return results;
    const size_t end = text.find("</ul>", start);
    size_t position = start;
    for (;;) {
        const size_t href = text.find(kHref, position);
        if (href == std::string_view::npos || (end != std::string_view::npos && href > end)) break;
        position = href;
        const std::string link = TextBetween(text, kHref, "/Quick-Look.aspx", position);
        if (link.empty()) break;
        const size_t slash = link.find('/');
        if (slash == std::string::npos || link.find('"') != std::string::npos) {
            // Not a place's link (no path, or the end marker found in a later link): that
            // later link is read next.
            position = href + kHref.size();
            continue;
        }
        const std::string display = TextBetween(text, ">", "<", position);
        // The link from its first '/' on, behind "en/", becomes the place identifier: link "x/y/z"
        // gives "en/y/z". A place with empty display text is skipped.
        if (!display.empty()) results.push_back({display, "en/" + link.substr(slash + 1)});
        // Once the display text's end marker was not found, no later link can be read.
        if (position == std::string_view::npos) break;
    }
    return results;
}
