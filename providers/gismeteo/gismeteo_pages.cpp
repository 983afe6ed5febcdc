/*
 * Reads GisMeteo's weekly page and search page by moving one position forward through markers with
 * the TextBetween helpers. The forecast reads today's water temperature and sun times first. It
 * then cuts the page into blocks at each "lines ccc" and fills one period per block, mapping the
 * page's night-first order onto the week's night-last periods. Search tells a single-place page
 * from a list, and keeps only places whose code passes IsServiceIdentifier.
 */
#include "providers/gismeteo/gismeteo_pages.h"

#include <algorithm>

#include "providers/colon_time.h"
#include "providers/russian_weather_words.h"
#include "providers/service_identifier.h"
#include "providers/text_between.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kBlockStart = "lines ccc";
constexpr std::string_view kPlaceLink = "href=\"/city/daily/";

// One block of a day, from its "lines ccc" up to the next block: a value missing from it stays
// unknown rather than being taken from the block after it.
void ParseBlock(std::string_view block, ForecastPeriod& period) {
    // All fields are searched from one position in page order, so each marker is looked for only
    // after the previous value.
    size_t at = 0;
    if (const auto condition = FoundBetween(block, "<span>", "</span>", at))
        ApplyGisMeteoCondition(*condition, period);
    SetNumberIfGiven(TextBetween(block, "\"c3\">", "&deg", at), period.tempM);
    SetNumberIfGiven(TextBetween(block, "\"c4\">", "<", at), period.pressure);
    // The wind speed is read only when a wind picture was found, from the first tag text after it.
    if (const auto picture = FoundBetween(block, "src=\"", "\"", at)) {
        period.windDir = GisMeteoWindDirection(*picture);
        SetNumberIfGiven(TextBetween(block, ">", "<", at), period.windSpeed);
    }
    SetNumberIfGiven(TextBetween(block, "\"c6\">", "<", at), period.humidity);
}

// Removes each '<', '/', 'b' and '>' character anywhere in the text, which strips the <b> tags
// around a name.
std::string WithoutTags(std::string text) {
    std::erase_if(text, [](char c) { return c == '<' || c == '/' || c == 'b' || c == '>'; });
    return text;
}

}  // namespace

int32_t GisMeteoWindDirection(std::string_view picture) {
    // Tests "0.gif" up to "8.gif" in order and returns the first one the text contains, plus one;
    // for example ".../3.gif" gives 4.
    for (int n = 0; n <= 8; ++n)
        if (picture.find(std::to_string(n) + ".gif") != kNone) return n + 1;
    return 0;
}

void ApplyGisMeteoCondition(std::string_view condition, ForecastPeriod& period) {
    // Uses the kCapitalCloudWords list, where the mobile page reader uses kLowerCaseCloudWords.
    period.clouds = RussianCloudCode(condition, kCapitalCloudWords);
    period.precipitation = RussianPrecipitationCode(condition);
    // The thunderstorm and haze flags are only ever set here, never cleared.
    if (MentionsThunderstorm(condition)) period.stormRain = 1;
    if (MentionsHaze(condition)) period.fog = 1;
}

ForecastWeek ParseGisMeteoForecast(std::string_view text) {
    ForecastWeek week;
    // All later reads start from this heading's position, so the water temperature, the sun times
    // and the blocks must come after it.
    size_t at = text.find("Температура воды");
    ForecastDay& today = week.days[0];
    const std::string water = TextBetween(text, "</a>", "&deg;", at);
    // The page shows 0 where it has no water temperature.
    if (const int degrees = LeadingInteger(water); degrees != 0) today.waterTemp = degrees;
    ParseColonTime(TextBetween(text, "Восход</b> <i>", "</i>", at), today.sunriseHour,
                   today.sunriseMinute);
    ParseColonTime(TextBetween(text, "Заход</b> <i>", "</i>", at), today.sunsetHour,
                   today.sunsetMinute);

    // Reads at most 28 blocks, seven days of four. A page with fewer blocks stops at the first
    // missing marker and leaves the later periods unknown.
    for (int block = 0; block < 28; ++block) {
        MoveTo(text, kBlockStart, at);
        if (at == kNone) break;
        // Searching from at + 1 skips the current marker. The block runs to the next marker, or to
        // the page end when there is none.
        const size_t next = std::min(text.find(kBlockStart, at + 1), text.size());
        // Blocks run night, morning, noon, evening; the week keeps the night last.
        const int quarter = block % 4;
        ParseBlock(text.substr(at, next - at),
                   week.days[block / 4].periods[quarter == 0 ? 3 : quarter - 1]);
        at = next;
    }
    return week;
}

std::vector<SearchResult> ParseGisMeteoSearch(std::string_view text) {
    std::vector<SearchResult> results;
    constexpr std::string_view kOnePlace = "Прогноз погоды на 1-3 дня по г. ";
    size_t at = 0;
    // This heading marks the single-place page. It gives at most one result, and no list is
    // searched.
    if (text.find(kOnePlace) != kNone) {
        std::string display = TextBetween(text, kOnePlace, " <", at);
        std::string code = TextBetween(text, kPlaceLink, "/\"", at);
        if (!display.empty() && IsServiceIdentifier(code))
            results.push_back({std::move(display), std::move(code)});
        return results;
    }
    at = text.find("<h3>Населённые пункты</h3>");
    if (at == kNone) return results;
    // The list ends at the M123 div, or at the page end when that div is missing.
    const size_t end = std::min(text.find("<div class=\"M123\">", at), text.size());
    for (;;) {
        std::string code = TextBetween(text, kPlaceLink, "/\"", at);
        // The link search can run past the list's end, so at is tested after it; a missing link
        // also ends the list.
        if (code.empty() || at > end) break;
        // The name lies between <b> and the closing span, with its tag characters removed.
        std::string display = WithoutTags(TextBetween(text, "<b>", "</span", at));
        if (!display.empty() && IsServiceIdentifier(code))
            results.push_back({std::move(display), std::move(code)});
    }
    return results;
}
