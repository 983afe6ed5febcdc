// The plug-in's one export. The provider lives as long as the library is loaded; every call
// returns the same object.
#include "providers/accuweather/cwp_accuweather.h"

namespace {
CWP_AccuWeather provider;
}  // namespace

extern "C" __attribute__((visibility("default"))) IWeatherProvider* GetWP() {
    return &provider;
}
