#include "forecast/forecast_writer.h"

#include <tinyxml.h>

#include "common/time_math.h"
#include "forecast/atomic_file.h"
#include "forecast/city_element_name.h"
#include "forecast/file_lock.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"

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

// The document of the file at path, loaded under the writer's lock. A missing or empty file
// starts afresh; a broken one is moved aside first so that nothing it held is lost.
bool LoadForWriting(const std::string& path, const SystemTime& now, TiXmlDocument* doc) {
    ForecastLoad state = LoadForecastDocument(path, doc);
    if (state == ForecastLoad::Loaded) return true;
    if (state == ForecastLoad::Broken && !MoveBrokenForecastFile(path, now)) return false;
    if (!CreateForecastFile(path)) return false;
    return LoadForecastDocument(path, doc) == ForecastLoad::Loaded;
}

}  // namespace

void MergeWeekIntoElement(TiXmlElement* root, const std::string& providerElement,
                          const std::string& cityElement, const ForecastWeek& week,
                          const SystemTime& today) {
    TiXmlElement* city = FindOrAppend(FindOrAppend(root, providerElement), cityElement);
    for (int i = 0; i < 7; ++i) {
        SystemTime date = today;
        AddDays(date, i);
        TiXmlElement* dateElement = FindOrAppend(city, DateElementName(date));
        SetDate(dateElement, week.days[i]);
        for (int p = 0; p < 4; ++p)
            SetPeriod(FindOrAppend(dateElement, PeriodElementName(p)), week.days[i].periods[p]);
    }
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

    TiXmlDocument doc;
    if (!LoadForWriting(path, now, &doc)) return false;
    MergeWeekIntoElement(doc.RootElement(), providerName, cityElement, week, now);

    TiXmlPrinter printer;
    doc.Accept(&printer);
    return WriteFileAtomically(path, printer.Str());
}

bool WriteForecastWeek(const std::string& providerName, const std::string& locationName,
                       const ForecastWeek& week, const Clock& clock) {
    if (providerName.empty() || locationName.empty()) return false;
    return MergeForecastWeek(ForecastFilePath(), providerName, locationName, week,
                             clock.LocalNow());
}
