#pragma once
// Filling a location's seven days from the forecast file, and the questions the window asks
// about them.
#include <string>

#include "forecast/day_record.h"
#include "forecast/location_record.h"
#include "platform/core/clock.h"
#include "platform/core/system_time.h"

// Period status values.
inline constexpr int kPeriodNoCity = 0;      // placeholder: no city selected
inline constexpr int kPeriodNoForecast = 2;  // the period has no usable forecast
inline constexpr int kPeriodForecast = 3;    // forecast present

// Clearing sets valid 0, the seven measured values -666 and the six codes 0; a cleared day has
// -666 in its seven header values. Day and period indexes are set; the scene's state is kept.
void ClearPeriod(PeriodRecord& period);
void ClearDay(DayRecord& day);
void ClearDays(WeekRecords& days);

// Fills the location's days from "forecast.xml" in the program's data folder for the clock's
// local date; with siUnits false, temperatures, pressure and wind speed are converted to US
// units. For the placeholder the file is not read: every period gets random weather (drawn
// with Rand) instead. A missing or broken file, or a missing provider or city element, leaves
// the days as they were; a date that is absent leaves its day cleared.
void LoadForecast(LocationRecord& location, const Clock& clock, bool siUnits);
// The same from the file at path, day 0 being the date of `now`.
void LoadForecastFrom(const std::string& path, LocationRecord& location, const SystemTime& now,
                      bool siUnits);
// The placeholder's random week: clouds 1..4, precipitation only under overcast, storms only
// with rain; every period valid; measured values untouched.
void FillRandomWeek(WeekRecords& days);

// 0 for the placeholder, else 3 when the period is valid and 2 when not (also for indexes
// outside 0..6 / 0..3).
int PeriodStatus(const LocationRecord& location, int day, int period);
// True when the period is not valid.
bool NoForecast(const LocationRecord& location, int day, int period);
