// The plug-in's one export. The provider lives as long as the library is loaded; every call
// returns the same object.
#include "providers/open_meteo/cwp_open_meteo.h"

namespace {
CWP_OpenMeteo provider;
}  // namespace

extern "C" __attribute__((visibility("default"))) IWeatherProvider* GetWP() {
    return &provider;
}
