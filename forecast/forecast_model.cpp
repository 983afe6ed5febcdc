/*
 * Fills a location's seven day records from the forecast file and answers the window's questions
 * about them. LoadForecast supplies the path and the local date. LoadForecastFrom finds the
 * provider's city element and, for each of the seven dates, clears the day and passes any matching
 * date element to LoadDate. LoadDate reads the header values, computes the moon from the date, and
 * gives each period element to LoadPeriod, which sets the valid flag that PeriodStatus and
 * NoForecast read. A location with noCity gets a random week instead.
 */
#include "forecast/forecast_model.h"

#include <tinyxml.h>

#include <cstdlib>
#include <limits>

#include "common/time_math.h"
#include "forecast/city_element_name.h"
#include "forecast/forecast_document.h"
#include "forecast/forecast_layout.h"
#include "forecast/moon_phase.h"
#include "forecast/period_scheme.h"
#include "forecast/unit_conversion.h"
#include "platform/core/random.h"

namespace {

// Reads an attribute like atoi (leading white space, optional sign, leading digits; no digits
// read as 0), clamped to 32 bits. A missing attribute leaves the value as it was.
void ReadInt(const TiXmlElement* element, const char* name, int32_t* value) {
    const char* text = element->Attribute(name);
    if (text == nullptr) return;
    // strtoll stops at the first non-digit, so "  42abc" reads as 42, and "9999999999" is clamped
    // to 2147483647.
    const long long parsed = std::strtoll(text, nullptr, 10);
    if (parsed > std::numeric_limits<int32_t>::max())
        *value = std::numeric_limits<int32_t>::max();
    else if (parsed < std::numeric_limits<int32_t>::min())
        *value = std::numeric_limits<int32_t>::min();
    else
        *value = static_cast<int32_t>(parsed);
}

void LoadPeriod(const TiXmlElement* element, PeriodRecord& period, bool siUnits) {
    // Cleared first, so an attribute missing from the element keeps the cleared value rather than
    // one left from an earlier load.
    ClearPeriod(period);
    PeriodValues& v = period.values;
    ReadInt(element, "tempM", &v.tempM);
    ReadInt(element, "tempL", &v.tempL);
    ReadInt(element, "tempH", &v.tempH);
    ReadInt(element, "clouds", &v.clouds);
    ReadInt(element, "precipitation", &v.precipitation);
    ReadInt(element, "humidity", &v.humidity);
    ReadInt(element, "pressure", &v.pressure);
    ReadInt(element, "uv", &v.uv);
    ReadInt(element, "windSpeed", &v.windSpeed);
    ReadInt(element, "windDir", &v.windDir);
    ReadInt(element, "stormRain", &v.stormRain);
    ReadInt(element, "stormSnow", &v.stormSnow);
    ReadInt(element, "fog", &v.fog);
    if (!siUnits) {
        v.tempM = CelsiusToFahrenheit(v.tempM);
        v.tempL = CelsiusToFahrenheit(v.tempL);
        v.tempH = CelsiusToFahrenheit(v.tempH);
        v.pressure = MmToInchesOfMercury(v.pressure);
        v.windSpeed = MetresPerSecondToMph(v.windSpeed);
    }
    // The period is usable only with a mean temperature and nonzero cloud and precipitation codes;
    // otherwise PeriodStatus reports it as having no forecast.
    period.valid = v.tempM != kUnknownForecastValue && v.clouds != 0 && v.precipitation != 0;
}

void LoadDate(const TiXmlElement* element, DayRecord& day, const SystemTime& date, bool rotated,
              bool siUnits) {
    ReadInt(element, "sunriseHour", &day.sunriseHour);
    ReadInt(element, "sunriseMinute", &day.sunriseMinute);
    ReadInt(element, "sunsetHour", &day.sunsetHour);
    ReadInt(element, "sunsetMinute", &day.sunsetMinute);
    ReadInt(element, "waterTemp", &day.waterTemp);
    if (!siUnits) day.waterTemp = CelsiusToFahrenheit(day.waterTemp);
    // The moon values come from the calendar date, not from the file.
    day.moonAge = MoonAge(date.year, date.month, date.day);
    day.moonPercentage = MoonPercentage(day.moonAge);
    // ModelPeriodOfFilePeriod picks the model slot from the provider's rotation flag, so file
    // order and model order need not match; a missing period element leaves its slot as ClearDay
    // left it.
    for (int filePeriod = 0; filePeriod < 4; ++filePeriod) {
        const TiXmlElement* periodElement =
            element->FirstChildElement(PeriodElementName(filePeriod));
        if (periodElement)
            LoadPeriod(periodElement, day.periods[ModelPeriodOfFilePeriod(rotated, filePeriod)],
                       siUnits);
    }
}

bool InRange(int day, int period) {
    return day >= 0 && day < 7 && period >= 0 && period < 4;
}

}  // namespace

void ClearPeriod(PeriodRecord& period) {
    period.valid = 0;
    period.values = PeriodValues{};
}

// Copies day.dayIndex into each period, so the caller sets dayIndex first, as ClearDays and
// LoadForecastFrom do.
void ClearDay(DayRecord& day) {
    day.sunriseHour = day.sunriseMinute = kUnknownForecastValue;
    day.sunsetHour = day.sunsetMinute = kUnknownForecastValue;
    day.moonPercentage = day.moonAge = kUnknownForecastValue;
    day.waterTemp = kUnknownForecastValue;
    for (int p = 0; p < 4; ++p) {
        day.periods[p].dayIndex = day.dayIndex;
        day.periods[p].kind = p;
        ClearPeriod(day.periods[p]);
    }
}

void ClearDays(WeekRecords& days) {
    for (int d = 0; d < 7; ++d) {
        days[d].dayIndex = d;
        ClearDay(days[d]);
    }
}

void FillRandomWeek(WeekRecords& days) {
    auto draw = [] { return Rand() / 32767.0; };
    for (DayRecord& day : days) {
        for (PeriodRecord& period : day.periods) {
            PeriodValues& v = period.values;
            v.stormRain = v.stormSnow = 0;
            v.precipitation = 1;
            // 3*draw+1.5 is truncated, so a draw of 0.9 gives int(4.2) = 4 (overcast) and a draw
            // of 0 gives 1.
            v.clouds = static_cast<int32_t>(3 * draw() + 1.5);
            // Only overcast draws precipitation: a draw of 0.5 gives int(3.5) = 3.
            if (v.clouds == 4) v.precipitation = static_cast<int32_t>(4 * draw() + 1.5);
            if (v.precipitation == 2 || v.precipitation == 3)
                v.stormRain = static_cast<int32_t>(draw() + 0.5);
            period.valid = 1;
        }
    }
}

void LoadForecastFrom(const std::string& path, LocationRecord& location, const SystemTime& now,
                      bool siUnits) {
    if (location.noCity) {
        FillRandomWeek(location.days);
        return;
    }
    // Set before the checks below, so it follows the provider even when nothing is read.
    location.rotatedPeriods = UsesRotatedPeriods(location.providerName);
    const std::string cityName = EncodeCityElementName(location.keyName);
    if (location.providerName.empty() || cityName.empty()) return;
    TiXmlDocument doc;
    const TiXmlElement* city = LoadForecastCity(path, location.providerName, cityName, &doc);
    if (!city) return;
    // Days are cleared only once the city element is found, so every earlier return keeps the old
    // data.
    for (int d = 0; d < 7; ++d) {
        DayRecord& day = location.days[d];
        day.dayIndex = d;
        ClearDay(day);
        SystemTime date = now;
        // Day d's element name comes from now plus d days; for example, day 1 after 6.3.2026 gives
        // "day_7.3.2026".
        AddDays(date, d);
        if (const TiXmlElement* dateElement = city->FirstChildElement(DateElementName(date)))
            LoadDate(dateElement, day, date, location.rotatedPeriods, siUnits);
    }
}

void LoadForecast(LocationRecord& location, const Clock& clock, bool siUnits) {
    // The placeholder gets an empty path, which LoadForecastFrom returns before using.
    LoadForecastFrom(location.noCity ? std::string() : ForecastFilePath(), location,
                     clock.LocalNow(), siUnits);
}

int PeriodStatus(const LocationRecord& location, int day, int period) {
    // Checked before the range, so the placeholder answers 0 even for bad indexes.
    if (location.noCity) return kPeriodNoCity;
    if (!InRange(day, period)) return kPeriodNoForecast;
    return location.days[day].periods[period].valid ? kPeriodForecast : kPeriodNoForecast;
}

bool NoForecast(const LocationRecord& location, int day, int period) {
    // Unlike PeriodStatus, this ignores noCity; after FillRandomWeek every placeholder period is
    // valid and reads as forecast.
    return !InRange(day, period) || !location.days[day].periods[period].valid;
}
