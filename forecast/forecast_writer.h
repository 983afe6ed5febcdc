#pragma once
// The writer of the forecast file, called by every provider plug-in after it has parsed a week
// (CWeatherProvider::WriteForecast). Several processes write the file: each merge runs under an
// exclusive lock on "forecast.xml.lock" and saves atomically, so concurrent merges of different
// cities all survive and readers never see a half-written file.
#include <string>

#include "platform/core/clock.h"
#include "platform/core/system_time.h"
#include "providers/forecast_week.h"

class TiXmlElement;

// Merges a week into "forecast.xml" in the program's data folder, day 0 being the clock's local
// date. providerName is the provider's name (UTF-8, e.g. "GisMeteo"), locationName the city's
// key name (UTF-8). Under the provider's element and the city's element, each of the seven
// dates gets its five date attributes and its four periods "dot0".."dot3" their thirteen
// attributes; existing elements are reused (no duplicates), their attributes overwritten,
// other dates, cities and providers are left as they are. Values are written as they are, -666
// included.
// A merge that would leave the file above 16 MiB first drops its oldest past dates
// (forecast_pruning.h). A missing or empty file starts from the initial content; a file that
// cannot be read or parsed is first moved aside ("forecast.xml.broken-<time>") and never
// overwritten. Returns true when the merged file was saved; false when a name is empty or cannot be
// an element name, or the file could not be locked, moved aside or saved (the old file then stays).
bool WriteForecastWeek(const std::string& providerName, const std::string& locationName,
                       const ForecastWeek& week, const Clock& clock = SystemClock());

// The same merge into the file at path, with `now` as the local time (day 0 is its date).
bool MergeForecastWeek(const std::string& path, const std::string& providerName,
                       const std::string& locationName, const ForecastWeek& week,
                       const SystemTime& now);

// The seven dates of the week merged into a city's element.
void MergeWeekIntoCity(TiXmlElement* city, const ForecastWeek& week, const SystemTime& today);
// The merge itself on a loaded document's root element: provider and city element names as
// they appear in the file. No file is touched.
void MergeWeekIntoElement(TiXmlElement* root, const std::string& providerElement,
                          const std::string& cityElement, const ForecastWeek& week,
                          const SystemTime& today);

// Removes the city's date elements dated before `today` from the forecast file at path, under
// the writers' lock and saved atomically like a merge; other cities and providers keep their
// text byte for byte. Elements whose names are not dates are kept. A missing, empty or broken
// file, or a city that is not in it, is left untouched. Returns the number of dates removed, -1
// when the file could not be locked, read or saved.
int RemovePastDates(const std::string& path, const std::string& providerName,
                    const std::string& locationName, const SystemTime& today);
