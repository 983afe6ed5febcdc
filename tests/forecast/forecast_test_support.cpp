/*
 * Implements the forecast test helpers. They build calendar times, fill a week with one marker
 * value, look up elements in a file loaded by the production loader, and check a city's seven-day
 * week. WeekTagInFile calls FindInFile, so its result never outlives the document that FindInFile
 * keeps.
 */
#include "tests/forecast/forecast_test_support.h"

#include <tinyxml.h>

#include <memory>

#include "common/time_math.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "tests/support/calendar_time.h"

SystemTime Date(int year, int month, int day, int hour, int minute) {
    return testsupport::CalendarTime(year, month, day, hour, minute);
}

// Every day field and every period field gets the same value, so any value read back identifies
// the write that produced it.
ForecastWeek TaggedWeek(int tag) {
    ForecastWeek week;
    for (ForecastDay& d : week.days) {
        d.sunriseHour = d.sunriseMinute = d.sunsetHour = d.sunsetMinute = d.waterTemp = tag;
        for (ForecastPeriod& p : d.periods) {
            p.tempM = p.tempL = p.tempH = p.clouds = p.precipitation = p.pressure = tag;
            p.humidity = p.uv = p.windDir = p.windSpeed = p.stormRain = p.stormSnow = p.fog = tag;
        }
    }
    return week;
}

const TiXmlElement* FindInFile(const std::string& path, const std::string& provider,
                               const std::string& city, const std::string& date,
                               const std::string& period) {
    static std::unique_ptr<TiXmlDocument> doc;
    // Reassigning destroys the previous document, so an element returned by an earlier call
    // dangles from here on.
    doc = std::make_unique<TiXmlDocument>();
    if (LoadForecastDocument(path, doc.get()) != ForecastLoad::Loaded) return nullptr;
    const TiXmlElement* e = doc->RootElement()->FirstChildElement(provider);
    // Stops at the first empty name, so the default arguments give a shallower lookup; a missing
    // step yields null.
    for (const std::string* name : {&city, &date, &period}) {
        if (!e || name->empty()) break;
        e = e->FirstChildElement(*name);
    }
    return e;
}

int WeekTagInFile(const std::string& path, const std::string& provider,
                  const std::string& cityElement, const SystemTime& today) {
    const TiXmlElement* city = FindInFile(path, provider, cityElement);
    if (!city) return -1;
    // -2 means no value has been seen yet. The first attribute read fixes the tag, and every later
    // one must equal it.
    int tag = -2;
    auto check = [&tag](const TiXmlElement* e, const auto& names) {
        for (const char* name : names) {
            int value = 0;
            // A missing or non-integer attribute fails the whole week.
            if (e->QueryIntAttribute(name, &value) != TIXML_SUCCESS) return false;
            if (tag == -2) tag = value;
            if (value != tag) return false;
        }
        return true;
    };
    // Seven dates from today, each of which must have all four periods.
    for (int i = 0; i < 7; ++i) {
        SystemTime date = today;
        AddDays(date, i);
        const TiXmlElement* d = city->FirstChildElement(DateElementName(date));
        if (!d || !check(d, kDateAttributes)) return -1;
        for (int p = 0; p < 4; ++p) {
            const TiXmlElement* e = d->FirstChildElement(PeriodElementName(p));
            if (!e || !check(e, kPeriodAttributes)) return -1;
        }
    }
    return tag;
}
