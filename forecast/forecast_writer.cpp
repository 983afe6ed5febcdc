#include "forecast/forecast_writer.h"

#include <tinyxml.h>

#include <optional>
#include <vector>

#include "common/time_math.h"
#include "forecast/atomic_file.h"
#include "forecast/city_element_name.h"
#include "forecast/file_lock.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "forecast/forecast_outline.h"
#include "forecast/forecast_pruning.h"

namespace {

// The first child element with that name, appended when there is none.
TiXmlElement* FindOrAppend(TiXmlElement* parent, const std::string& name) {
    if (TiXmlElement* found = parent->FirstChildElement(name)) return found;
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

void SetDate(TiXmlElement* element, const ForecastDay& day) {
    const int values[] = {day.sunriseHour, day.sunriseMinute, day.sunsetHour, day.sunsetMinute,
                          day.waterTemp};
    for (size_t i = 0; i < kDateAttributes.size(); ++i)
        element->SetAttribute(kDateAttributes[i], values[i]);
}

void SetPeriod(TiXmlElement* element, const ForecastPeriod& p) {
    // In the order of kPeriodAttributes.
    const int values[] = {p.tempM,     p.tempL,     p.tempH,    p.clouds,    p.precipitation,
                          p.pressure,  p.uv,        p.humidity, p.windSpeed, p.windDir,
                          p.stormRain, p.stormSnow, p.fog};
    static_assert(std::size(values) == kPeriodAttributes.size());
    for (size_t i = 0; i < kPeriodAttributes.size(); ++i)
        element->SetAttribute(kPeriodAttributes[i], values[i]);
}

// The text of the file at path, read under the writer's lock. A missing or empty file starts
// afresh; one that cannot be read or parsed is moved aside first so that nothing it held is
// lost. On success, spans holds the outline when the text is in the writers' form, else doc
// holds the parsed document.
bool LoadForWriting(const std::string& path, const SystemTime& now, std::string* text,
                    std::optional<std::vector<ElementSpan>>* spans, TiXmlDocument* doc) {
    ForecastLoad state = ReadForecastText(path, text);
    if (state == ForecastLoad::Loaded) {
        *spans = ScanForecastOutline(*text);
        if (*spans) return true;
        state = ParseForecastText(*text, doc);
        if (state == ForecastLoad::Loaded) return true;
    }
    if (state == ForecastLoad::Broken && !MoveBrokenForecastFile(path, now)) return false;
    if (!CreateForecastFile(path)) return false;
    if (ReadForecastText(path, text) != ForecastLoad::Loaded) return false;
    *spans = ScanForecastOutline(*text);
    return spans->has_value();
}

// A line break and the indentation of an element at that depth (root = 1).
std::string LineAt(int depth) {
    std::string line(1, '\n');
    line.append(4 * static_cast<size_t>(depth > 0 ? depth - 1 : 0), ' ');
    return line;
}

// Puts a new child element's text into the element of span `parent`, on its own line.
void InsertChild(std::string& text, const ElementSpan& parent, const std::string& child) {
    std::string insert;
    size_t at = parent.closeAt;
    if (parent.selfClosed) {
        // "<P ... />" becomes "<P ...>" child "</P>".
        while (at > parent.start && text[at - 1] == ' ') --at;
        insert.append(">").append(LineAt(parent.depth + 1)).append(child);
        insert.append(LineAt(parent.depth)).append("</").append(parent.name).append(">");
        text.replace(at, parent.end - at, insert);
        return;
    }
    while (at > parent.start && (text[at - 1] == ' ' || text[at - 1] == '\n' ||
                                 text[at - 1] == '\r' || text[at - 1] == '\t'))
        --at;
    insert.append(LineAt(parent.depth + 1)).append(child);
    if (at == parent.closeAt) insert.append(LineAt(parent.depth));
    text.insert(at, insert);
}

// The merge on the file's text: only the city's element is parsed and printed again; the rest
// of the text is kept as it is.
bool MergeIntoText(std::string& text, const std::vector<ElementSpan>& spans,
                   const std::string& providerElement, const std::string& cityElement,
                   const ForecastWeek& week, const SystemTime& today) {
    const int provider = FindChildSpan(spans, 0, providerElement);
    const int city = provider < 0 ? -1 : FindChildSpan(spans, provider, cityElement);
    TiXmlDocument fragment;
    if (city >= 0) {
        const ElementSpan& s = spans[city];
        TiXmlElement* element =
            ParseElementText(std::string_view(text).substr(s.start, s.end - s.start), &fragment);
        if (!element) return false;
        MergeWeekIntoCity(element, week, today);
        text.replace(s.start, s.end - s.start, PrintElementText(*element, 3));
        return true;
    }
    TiXmlElement* cityNode = new TiXmlElement(cityElement);
    MergeWeekIntoCity(cityNode, week, today);
    if (provider >= 0) {
        fragment.LinkEndChild(cityNode);
        InsertChild(text, spans[provider], PrintElementText(*cityNode, 3));
    } else {
        TiXmlElement* providerNode = new TiXmlElement(providerElement);
        fragment.LinkEndChild(providerNode);
        providerNode->LinkEndChild(cityNode);
        InsertChild(text, spans[0], PrintElementText(*providerNode, 2));
    }
    return true;
}

// A whole document in the writers' form.
std::string PrintDocument(const TiXmlDocument& doc) {
    TiXmlPrinter printer;
    printer.SetIndent("    ");
    doc.Accept(&printer);
    return printer.Str();
}

// Removes the date elements before today from a city's element; returns how many.
int RemovePastDatesFromCity(TiXmlElement* city, const SystemTime& today) {
    SystemTime day = today;
    day.hour = day.minute = day.second = day.milliseconds = 0;
    int64_t todaySeconds = 0;
    if (!SystemTimeToSeconds(day, &todaySeconds)) return 0;
    int removed = 0;
    for (TiXmlElement* child = city->FirstChildElement(); child != nullptr;) {
        TiXmlElement* next = child->NextSiblingElement();
        SystemTime date;
        int64_t seconds = 0;
        if (ParseDateElementName(child->ValueStr(), &date) && SystemTimeToSeconds(date, &seconds) &&
            seconds < todaySeconds) {
            city->RemoveChild(child);
            ++removed;
        }
        child = next;
    }
    return removed;
}

}  // namespace

void MergeWeekIntoCity(TiXmlElement* city, const ForecastWeek& week, const SystemTime& today) {
    for (int i = 0; i < 7; ++i) {
        SystemTime date = today;
        AddDays(date, i);
        TiXmlElement* dateElement = FindOrAppend(city, DateElementName(date));
        SetDate(dateElement, week.days[i]);
        for (int p = 0; p < 4; ++p)
            SetPeriod(FindOrAppend(dateElement, PeriodElementName(p)), week.days[i].periods[p]);
    }
}

void MergeWeekIntoElement(TiXmlElement* root, const std::string& providerElement,
                          const std::string& cityElement, const ForecastWeek& week,
                          const SystemTime& today) {
    MergeWeekIntoCity(FindOrAppend(FindOrAppend(root, providerElement), cityElement), week, today);
}

bool MergeForecastWeek(const std::string& path, const std::string& providerName,
                       const std::string& locationName, const ForecastWeek& week,
                       const SystemTime& now) {
    if (path.empty() || !IsValidProviderElementName(providerName)) return false;
    const std::string cityElement = EncodeCityElementName(locationName);
    if (cityElement.empty()) return false;

    FileLock lock(ForecastLockPath(path));
    if (!lock.locked()) return false;
    RemoveStaleTempFiles(path);

    std::string text;
    std::optional<std::vector<ElementSpan>> spans;
    TiXmlDocument doc;
    if (!LoadForWriting(path, now, &text, &spans, &doc)) return false;
    if (spans) {
        if (!MergeIntoText(text, *spans, providerName, cityElement, week, now)) return false;
    } else {
        // A file in another form than the writers' own is merged as a whole document and saved
        // in the writers' form.
        MergeWeekIntoElement(doc.RootElement(), providerName, cityElement, week, now);
        text = PrintDocument(doc);
    }
    if (text.size() > kPruneAboveSize) DropOldestPastDays(text, now, kPruneToSize);
    return WriteFileAtomically(path, text);
}

bool WriteForecastWeek(const std::string& providerName, const std::string& locationName,
                       const ForecastWeek& week, const Clock& clock) {
    if (providerName.empty() || locationName.empty()) return false;
    return MergeForecastWeek(ForecastFilePath(), providerName, locationName, week,
                             clock.LocalNow());
}

int RemovePastDates(const std::string& path, const std::string& providerName,
                    const std::string& locationName, const SystemTime& today) {
    if (path.empty() || !IsValidProviderElementName(providerName)) return 0;
    const std::string cityElement = EncodeCityElementName(locationName);
    if (cityElement.empty()) return 0;

    FileLock lock(ForecastLockPath(path));
    if (!lock.locked()) return -1;
    RemoveStaleTempFiles(path);

    std::string text;
    switch (ReadForecastText(path, &text)) {
        case ForecastLoad::Loaded:
            break;
        case ForecastLoad::Broken:
            return -1;
        default:
            return 0;  // nothing stored, nothing to remove
    }
    if (const auto spans = ScanForecastOutline(text)) {
        const int provider = FindChildSpan(*spans, 0, providerName);
        const int city = provider < 0 ? -1 : FindChildSpan(*spans, provider, cityElement);
        if (city < 0) return 0;
        const ElementSpan& s = (*spans)[city];
        TiXmlDocument fragment;
        TiXmlElement* element =
            ParseElementText(std::string_view(text).substr(s.start, s.end - s.start), &fragment);
        if (element == nullptr) return -1;
        const int removed = RemovePastDatesFromCity(element, today);
        if (removed == 0) return 0;
        text.replace(s.start, s.end - s.start, PrintElementText(*element, 3));
        return WriteFileAtomically(path, text) ? removed : -1;
    }
    // Not in the writers' own form: the whole document, saved in the writers' form.
    TiXmlDocument doc;
    if (ParseForecastText(text, &doc) != ForecastLoad::Loaded) return -1;
    TiXmlElement* providerNode = doc.RootElement()->FirstChildElement(providerName);
    TiXmlElement* cityNode = providerNode ? providerNode->FirstChildElement(cityElement) : nullptr;
    if (cityNode == nullptr) return 0;
    const int removed = RemovePastDatesFromCity(cityNode, today);
    if (removed == 0) return 0;
    return WriteFileAtomically(path, PrintDocument(doc)) ? removed : -1;
}
