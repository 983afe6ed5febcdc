#pragma once
// The six operations of the download dialog, with the breadcrumb tag, caption and failure code
// of each.
#include <string>

enum DownloadMode : int {
    kDownloadForecast = 0,
    kDownloadLocations = 1,
    kDownloadPackage = 2,
    kDownloadSetup = 3,
    kDownloadPanorama = 4,
    kDownloadSkin = 5,
};

struct DownloadModeInfo {
    const char* tag;         // appended to the breadcrumb
    const char* captionKey;  // language key of the caption
    const char* caption;     // its English text
    const char* failureCode;
};

// The facts of a mode; null for a mode outside 0..5.
const DownloadModeInfo* GetDownloadModeInfo(int mode);

// The download result cell: 0 while running, 1 failed, 2 cancelled, 3 finished.
enum DownloadResult : int {
    kDownloadRunning = 0,
    kDownloadFailed = 1,
    kDownloadCancelled = 2,
    kDownloadFinished = 3,
};
