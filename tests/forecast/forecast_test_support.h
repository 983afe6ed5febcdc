#pragma once
// Small helpers shared by the forecast tests.
#include <string>

#include "platform/core/system_time.h"
#include "providers/forecast_week.h"

class TiXmlElement;

SystemTime Date(int year, int month, int day, int hour = 12, int minute = 0);
// A week whose every value (dates and periods) is `tag`.
ForecastWeek TaggedWeek(int tag);
// The element at a path of element names below the document root of the file, or null; the
// document stays alive in a static holder until the next call.
const TiXmlElement* FindInFile(const std::string& path, const std::string& provider,
                               const std::string& city = "", const std::string& date = "",
                               const std::string& period = "");
// The tag of a complete week of the city written for day 0 = today: -1 when a value differs from
// the others or a date is missing.
int WeekTagInFile(const std::string& path, const std::string& provider,
                  const std::string& cityElement, const SystemTime& today);
