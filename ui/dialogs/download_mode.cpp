/*
 * Maps a download mode number to one row of a fixed table, giving its breadcrumb tag, caption key,
 * English caption and failure code. The mode is used directly as the index, so the rows must stay
 * in DownloadMode order.
 */
#include "ui/dialogs/download_mode.h"

namespace {

const DownloadModeInfo kModes[] = {
    {"Forecast", "statusRetrData", "RETRIEVING DATA", "ERROR_CANT_RETRIEVE_FORECAST"},
    {"Locations", "statusSearchLoc", "SEARCHING LOCATION(S)", "ERROR_CANT_RETRIEVE_LOCATIONS"},
    {"CAB", "statusDownloadCAB", "DOWNLOADING CAB-FILE", "ERROR_CANT_RETRIEVE_CAB"},
    {"PCEXE", "statusDownloadEXE", "DOWNLOADING EXE-FILE", "ERROR_CANT_RETRIEVE_PCEXE"},
    {"Panorama", "statusDownloadPan", "DOWNLOADING PANORAMA", "ERROR_CANT_RETRIEVE_PANORAMA"},
    {"Skin", "statusDownloadSkin", "DOWNLOADING SKIN", "ERROR_CANT_RETRIEVE_SKIN"},
};

}  // namespace

const DownloadModeInfo* GetDownloadModeInfo(int mode) {
    // The element count of the table sets the upper bound, so a new row widens the accepted range.
    // Negative modes fail the first test.
    if (mode < 0 || mode >= static_cast<int>(sizeof kModes / sizeof kModes[0])) return nullptr;
    return &kModes[mode];
}
