#pragma once
// What the download panel shows: the status line and the progress bar, for transfers whose
// total size is known (a filled part) and unknown (a data block running along the track).
#include <cstdint>
#include <string>

enum StatusLineState : int {
    kStatusProgress = 0,
    kStatusConnection = 1,
    kStatusOk = 2,
    kStatusError = 3,
};

struct DownloadProgress {
    int state = kStatusConnection;
    uint32_t transferred = 0;
    uint32_t total = 0;    // 0: unknown
    uint32_t error = 0;    // the transfer's error value (state 3)
    bool refused = false;  // state 3: the service answered error's HTTP status
    int blockPos = 0;      // the data block's position along the track (unknown total)

    // A progress message: the counts, and one 5-pixel step of the data block when the total
    // is unknown. trackLength = the track's width minus the block's width.
    void OnProgress(uint32_t bytes, uint32_t contentLength, int trackLength);
    // The text of the status line in the process's language.
    std::string StatusText() const;
};

// The filled part of the bar for a known total: round(trackLength * transferred / total).
int FilledWidth(int trackLength, uint32_t transferred, uint32_t total);
// The data block's opacity at its position: rising towards the middle, falling to the end.
int DataBlockOpacity(int position, int trackLength);
