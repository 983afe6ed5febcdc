// The plug-in's one export. The provider lives as long as the library is loaded; every call
// returns the same object.
#include "providers/met_norway/cwp_met_norway.h"

namespace {
CWP_MetNorway provider;
}  // namespace

extern "C" __attribute__((visibility("default"))) IWeatherProvider* GetWP() {
    return &provider;
}
