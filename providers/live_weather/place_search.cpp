/*
 * Builds the geocoding search address and turns its JSON answer into display names with place
 * identifiers. Each usable result becomes a candidate with a cleaned joined name, its second-level
 * region and a formatted identifier. Duplicate names are then suffixed, first by that region and
 * then by coordinates. Names that are still equal after both passes collapse to their first entry.
 */
#include "providers/live_weather/place_search.h"

#include <cmath>
#include <map>

#include "common/url.h"
#include "providers/live_weather/json_values.h"
#include "providers/live_weather/place_id.h"

namespace {

// A name part as the list and the settings can hold it: no "\" (it separates settings keys), no
// control characters, no blanks at either end.
std::string CleanPart(const std::string& text) {
    std::string clean;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || b < 0x20 || b == 0x7F) continue;
        clean += c;
    }
    const auto start = clean.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    // Only spaces are trimmed here, because tabs and other control characters were already dropped
    // above, so " Berlin\t" becomes "Berlin".
    return clean.substr(start, clean.find_last_not_of(' ') - start + 1);
}

struct Candidate {
    std::string display;
    std::string admin2;
    double latitude = 0;
    double longitude = 0;
    std::string id;
};

std::string JoinedName(const Json& place) {
    std::string display;
    std::string previous;
    for (const char* key : {"name", "admin1", "country"}) {
        const std::string part = CleanPart(JsonString(Member(place, key)));
        // An empty part, or one equal to the part before it, is skipped, so name "Monaco", admin1
        // "Monaco" and country "Monaco" join to just "Monaco".
        if (part.empty() || part == previous) continue;
        if (!display.empty()) display += ", ";
        display += part;
        previous = part;
    }
    return display;
}

std::string Coordinates(const Candidate& c) {
    return FourDecimals(c.latitude) + ", " + FourDecimals(c.longitude);
}

// Gives every display text that occurs more than once the suffix of its kind.
void Distinguish(std::vector<Candidate>& list, std::string (*suffix)(const Candidate&)) {
    std::map<std::string, int> counts;
    for (const Candidate& c : list) ++counts[c.display];
    for (Candidate& c : list) {
        // Counts are taken before any suffix is added, so every member of a duplicate group gets
        // one; an empty region leaves its entry unchanged for the coordinate pass.
        if (counts[c.display] < 2) continue;
        const std::string extra = suffix(c);
        if (!extra.empty()) c.display += " (" + extra + ")";
    }
}

}  // namespace

std::string PlaceSearchUrl(const std::string& site, const std::string& query) {
    return site + "/v1/search?name=" + UrlEncode(query) + "&count=10&language=en&format=json";
}

std::vector<FoundPlace> ParsePlaceSearch(std::string_view answer) {
    const Json json = ParseJson(answer);
    const Json& results = Member(json, "results");
    std::vector<Candidate> list;
    // A text that is no JSON parses to a discarded value, whose Member is null, so it also ends
    // here as no match.
    if (!results.is_array()) return {};
    for (const Json& place : results) {
        const auto latitude = JsonNumber(Member(place, "latitude"));
        const auto longitude = JsonNumber(Member(place, "longitude"));
        const std::string zone = JsonString(Member(place, "timezone"));
        const std::string display = JoinedName(place);
        if (!latitude || !longitude || display.empty() || std::fabs(*latitude) > 90 ||
            std::fabs(*longitude) > 180 || !PlainZoneName(zone))
            continue;
        PlaceId id{*latitude, *longitude, zone, std::nullopt};
        // An elevation out of range drops only the elevation, not the place, and keeps the
        // identifier inside the range ParsePlaceId reads back.
        if (const auto elevation = JsonNumber(Member(place, "elevation"));
            elevation && *elevation > -1000 && *elevation < 9000)
            id.elevation = static_cast<int>(std::lround(*elevation));
        list.push_back({display, CleanPart(JsonString(Member(place, "admin2"))), *latitude,
                        *longitude, FormatPlaceId(id)});
    }
    Distinguish(list, [](const Candidate& c) { return c.admin2; });
    Distinguish(list, &Coordinates);
    // Places that still read the same lie at the same spot: the first one stands for them.
    std::vector<FoundPlace> found;
    std::map<std::string, bool> seen;
    for (const Candidate& c : list) {
        if (seen[c.display]) continue;
        seen[c.display] = true;
        found.push_back({c.display, c.id});
    }
    return found;
}
