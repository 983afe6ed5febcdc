#include "providers/wettercom/wettercom_pages.h"

#include <optional>
#include <string>

#include "providers/page_split.h"
#include "providers/service_identifier.h"
#include "providers/text_between.h"

namespace {

constexpr std::string_view kPageStart = "<html>";
constexpr std::string_view kBlock = "value2\">";
constexpr size_t kDays = 7;

using Found = std::optional<std::string>;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

struct ConditionRow {
    std::string_view words[2];
    int32_t clouds;
    int32_t precipitation;
    bool storm;
};

// Tested in this order; the first row with a matching text decides.
constexpr ConditionRow kConditions[] = {
    {{"Regen - Schauer", "leichter Regen"}, 4, 2, false},
    {{"mäßiger Regen", "starker Regen"}, 4, 3, false},
    {{"leichtes Gewitter", {}}, 4, 3, true},
    {{"leichter Schnee", {}}, 4, 4, false},
    {{"mäßiger Schnee", "starker Schnee"}, 4, 5, false},
    {{"sonnig", "klar"}, 1, 1, false},
    {{"leicht bewölkt", {}}, 2, 1, false},
    {{"wolkig", {}}, 3, 1, false},
    {{"bedeckt", {}}, 4, 1, false},
};

// Blanks and line ends after a display text; the text becomes a key name in the settings.
std::string TrimmedEnd(std::string text) {
    const size_t last = text.find_last_not_of(" \t\r\n");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// One period: its block runs from the temperature's marker up to the next block's.
void ParseBlock(std::string_view block, ForecastPeriod& period) {
    size_t at = 0;
    if (const Found temperature = FoundBetween(block, kBlock, "</div>", at))
        period.tempM = LeadingInteger(*temperature);
    if (const Found condition = FoundBetween(block, "<div>", "</div>", at))
        ApplyWetterComCondition(*condition, period);
    if (const Found speed = FoundBetween(block, "Wind: ", " ", at))
        period.windSpeed = static_cast<int32_t>(LeadingInteger(*speed) * 1000.0 / 3600 + 0.5);
    // A wind text without ", " has no direction; it never reaches into the next block.
    if (const Found compass = FoundBetween(block, ", ", "<", at))
        period.windDir = WetterComCompassCode(*compass);
}

// One day page: four blocks in period order. Periods whose block is missing stay unknown.
void ParseDayPage(std::string_view page, ForecastDay& day) {
    size_t at = page.find(kPageStart);
    for (ForecastPeriod& period : day.periods) {
        if (at != std::string_view::npos) at = page.find(kBlock, at);
        if (at == std::string_view::npos) return;
        const size_t end = page.find(kBlock, at + kBlock.size());
        ParseBlock(page.substr(at, end == std::string_view::npos ? end : end - at), period);
        at = end;
    }
}

// The place of a single-place answer: its title reads "Wettervorhersage - <place> - <domain>";
// the place is cut before its last "," (the country).
std::string SinglePlaceName(std::string_view text, size_t& at) {
    const Found title = FoundBetween(text, "Wettervorhersage - ", "<", at);
    if (!title) return {};
    std::string name = *title;
    const size_t suffix = name.rfind("- ");
    if (suffix != std::string::npos) name.erase(suffix);
    const size_t comma = name.rfind(',');
    if (comma != std::string::npos) name.erase(comma);
    return TrimmedEnd(name);
}

}  // namespace

int32_t WetterComCompassCode(std::string_view compass) {
    constexpr std::string_view kCodes[] = {"",    "N",   "NO",  "O",   "SO",  "S",
                                           "SW",  "W",   "NW",  "WNW", "NNW", "NNO",
                                           "ONO", "WSW", "SSO", "SSW", "OSO"};
    for (size_t i = 0; i < std::size(kCodes); ++i)
        if (compass == kCodes[i]) return static_cast<int32_t>(i == 0 ? 1 : i + 1);
    return 0;
}

void ApplyWetterComCondition(std::string_view condition, ForecastPeriod& period) {
    period.clouds = 0;
    period.precipitation = 0;
    for (const ConditionRow& row : kConditions) {
        bool match = false;
        for (std::string_view words : row.words)
            match |= !words.empty() && Contains(condition, words);
        if (!match) continue;
        period.clouds = row.clouds;
        period.precipitation = row.precipitation;
        if (row.storm) period.stormRain = 1;
        return;
    }
}

ForecastWeek ParseWetterComForecast(std::string_view text, const std::vector<size_t>& pageStarts) {
    ForecastWeek week;
    const std::vector<std::string_view> pages = SplitPages(text, pageStarts, kDays, kPageStart);
    for (size_t d = 0; d < kDays; ++d) ParseDayPage(pages[d], week.days[d]);
    return week;
}

std::vector<SearchResult> ParseWetterComSearch(std::string_view text) {
    std::vector<SearchResult> results;
    if (Contains(text, "Es wurde kein passender Ort zu Ihrer Suche gefunden")) return results;
    size_t at = 0;
    if (Contains(text, "Wettervorhersage")) {
        // The site answered with the page of the one place that matched.
        SearchResult place;
        place.display = SinglePlaceName(text, at);
        place.id = TextBetween(text, "href=\"/;city=", ";", at);
        if (!place.display.empty() && IsServiceIdentifier(place.id)) results.push_back(place);
        return results;
    }
    const size_t list = text.find("Suchergebnise");
    if (list == std::string_view::npos) return results;
    const std::string_view listed = text.substr(0, text.find("adbox", list));
    at = list;
    for (;;) {
        SearchResult place;
        place.id = TextBetween(listed, "city=", ";land", at);
        if (place.id.empty()) break;
        const Found display = FoundBetween(listed, "\">", "\n", at);
        if (!display) break;
        place.display = TrimmedEnd(*display);
        if (!place.display.empty() && IsServiceIdentifier(place.id)) results.push_back(place);
    }
    return results;
}
