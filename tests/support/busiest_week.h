#pragma once
// The busiest week for the scene: every period valid with heavy clouds and heavy rain with
// storm. Shared by the scene's allocation test and its frame benchmark.
#include "forecast/day_record.h"

namespace testsupport {

inline WeekRecords BusiestWeek() {
    WeekRecords week;
    for (int d = 0; d < 7; ++d)
        for (int p = 0; p < 4; ++p) {
            PeriodRecord& r = week[d].periods[p];
            r.dayIndex = d;
            r.kind = p;
            r.valid = 1;
            r.values.clouds = 3;
            r.values.precipitation = 3;
            r.values.stormRain = 1;
        }
    return week;
}

}  // namespace testsupport
