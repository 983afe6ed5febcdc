#pragma once
// How the four periods of a day are ordered and labelled, and which one the program shows
// first. Most providers fill "dot0".."dot3" as morning, noon, evening, night and the model keeps
// that order (standard scheme). "GisMeteo", "GisMeteo_WAP" and "MeteoNova" start their day with
// the night: in their (rotated) scheme model period 0 is the night from "dot3" and model
// periods 1..3 are "dot0".."dot2".

#include <string>

// True for "GisMeteo", "GisMeteo_WAP" and "MeteoNova" (exact comparison).
bool UsesRotatedPeriods(const std::string& providerName);
// The model period that file period "dot" + filePeriod fills.
int ModelPeriodOfFilePeriod(bool rotated, int filePeriod);
// Label index of a model period: 0 morning, 1 noon, 2 evening, 3 night.
int PeriodLabelIndex(bool rotated, int modelPeriod);
// Language key and English text of a label index: "whenMorning"/"morning", "whenNoon"/"noon",
// "whenEvening"/"evening", "whenNight"/"night".
const char* PeriodLabelKey(int labelIndex);
const char* PeriodLabelText(int labelIndex);

struct StartPosition {
    int day = 0;     // 0 today, 1 tomorrow
    int period = 0;  // model period 0..3
};

// The day and period shown first at start-up for the local hour (0..23); showNext is the
// DoTnext setting (show the period after the current one).
StartPosition FindStartPosition(bool rotated, int hour, bool showNext);
