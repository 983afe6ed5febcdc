#include "forecast/forecast_pruning.h"

#include <tinyxml.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "forecast/forecast_outline.h"

namespace {

constexpr int kCityDepth = 3;

// Seconds of the date an element's name stands for; nullopt for another name.
std::optional<int64_t> DateOf(const TiXmlElement& element) {
    SystemTime date;
    int64_t seconds = 0;
    if (!ParseDateElementName(element.ValueStr(), &date) || !SystemTimeToSeconds(date, &seconds))
        return std::nullopt;
    return seconds;
}

}  // namespace

bool DropOldestPastDays(std::string& text, const SystemTime& today, size_t targetSize) {
    if (text.size() <= targetSize) return true;
    const auto spans = ScanForecastOutline(text);
    if (!spans) return false;
    SystemTime day{};
    day.year = today.year;
    day.month = today.month;
    day.day = today.day;
    int64_t todayStart = 0;
    if (!SystemTimeToSeconds(day, &todayStart)) return false;

    auto parseCity = [&](const ElementSpan& s, TiXmlDocument* doc) {
        return ParseElementText(std::string_view(text).substr(s.start, s.end - s.start), doc);
    };
    // The bytes each past date takes over all cities (its printed lines at the city's depth + 1).
    std::map<int64_t, size_t> pastBytes;
    for (const ElementSpan& s : *spans) {
        if (s.depth != kCityDepth || s.selfClosed) continue;
        TiXmlDocument doc;
        const TiXmlElement* city = parseCity(s, &doc);
        for (const TiXmlElement* e = city ? city->FirstChildElement() : nullptr; e;
             e = e->NextSiblingElement()) {
            const auto date = DateOf(*e);
            if (date && *date < todayStart)
                pastBytes[*date] +=
                    PrintElementText(*e, kCityDepth + 1).size() + 1 + 4 * kCityDepth;
        }
    }
    // The oldest dates whose bytes bring the text down to the target.
    size_t excess = text.size() - targetSize;
    std::optional<int64_t> lastDropped;
    for (const auto& [date, bytes] : pastBytes) {
        lastDropped = date;
        if (bytes >= excess) break;
        excess -= bytes;
    }
    if (!lastDropped) return true;
    // Each city printed again without them, the last first so that earlier spans stay in place.
    for (auto s = spans->rbegin(); s != spans->rend(); ++s) {
        if (s->depth != kCityDepth || s->selfClosed) continue;
        TiXmlDocument doc;
        TiXmlElement* city = parseCity(*s, &doc);
        bool changed = false;
        for (TiXmlElement* e = city ? city->FirstChildElement() : nullptr; e;) {
            TiXmlElement* next = e->NextSiblingElement();
            const auto date = DateOf(*e);
            if (date && *date <= *lastDropped) changed = city->RemoveChild(e);
            e = next;
        }
        if (changed) text.replace(s->start, s->end - s->start, PrintElementText(*city, kCityDepth));
    }
    return true;
}
