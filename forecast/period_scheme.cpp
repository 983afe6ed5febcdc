#include "forecast/period_scheme.h"

bool UsesRotatedPeriods(const std::string& providerName) {
    return providerName == "GisMeteo" || providerName == "GisMeteo_WAP" ||
           providerName == "MeteoNova";
}

int ModelPeriodOfFilePeriod(bool rotated, int filePeriod) {
    if (!rotated) return filePeriod;
    return filePeriod == 3 ? 0 : filePeriod + 1;
}

int PeriodLabelIndex(bool rotated, int modelPeriod) {
    if (!rotated) return modelPeriod;
    return modelPeriod == 0 ? 3 : modelPeriod - 1;
}

const char* PeriodLabelKey(int labelIndex) {
    static const char* const keys[] = {"whenMorning", "whenNoon", "whenEvening", "whenNight"};
    return labelIndex >= 0 && labelIndex < 4 ? keys[labelIndex] : "";
}

const char* PeriodLabelText(int labelIndex) {
    static const char* const texts[] = {"morning", "noon", "evening", "night"};
    return labelIndex >= 0 && labelIndex < 4 ? texts[labelIndex] : "";
}

StartPosition FindStartPosition(bool rotated, int hour, bool showNext) {
    // Each row: the first hour of a band and the period shown in it; the last band's "next"
    // is the first period of tomorrow.
    struct Band {
        int firstHour;
        int period;
    };
    static const Band standard[] = {{0, 3}, {4, 0}, {10, 1}, {16, 2}, {22, 3}};
    static const Band rotatedBands[] = {{0, 0}, {7, 1}, {13, 2}, {19, 3}};
    const Band* bands = rotated ? rotatedBands : standard;
    const int count = rotated ? 4 : 5;
    int band = 0;
    for (int i = 0; i < count; ++i)
        if (hour >= bands[i].firstHour) band = i;
    const int period = bands[band].period;
    if (!showNext) return {0, period};
    if (period == 3) {
        // After the night comes the morning: of today in the standard scheme's small hours,
        // of tomorrow otherwise.
        const bool smallHours = !rotated && band == 0;
        return {smallHours ? 0 : 1, 0};
    }
    return {0, period + 1};
}
