// The plug-in's one export. The provider lives as long as the library is loaded; every call
// returns the same object.
#include "providers/gismeteo_wap/cwp_gismeteo_wap.h"

namespace {
CWP_GisMeteoWAP provider;
}  // namespace

extern "C" __attribute__((visibility("default"))) IWeatherProvider* GetWP() {
    return &provider;
}
