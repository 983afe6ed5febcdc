/*
 * Turns progress messages into what the download panel shows. OnProgress records the counts and
 * steps the unknown-size block, and StatusText picks a language string by state or formats the
 * byte counts. The two free functions give the drawing code the bar's filled width and the block's
 * opacity.
 */
#include "ui/dialogs/download_progress.h"

#include "common/text_format.h"
#include "skin/language.h"
#include "ui/dialogs/dialog_math.h"

void DownloadProgress::OnProgress(uint32_t bytes, uint32_t contentLength, int trackLength) {
    state = kStatusProgress;
    transferred = bytes;
    total = contentLength;
    // With no known total the block walks 5 pixels per message and wraps once past the track: for
    // trackLength 40 it goes 0, 5, … 40, and then 45 becomes 0.
    if (total == 0) {
        blockPos += 5;
        if (blockPos > trackLength) blockPos = 0;
    }
}

std::string DownloadProgress::StatusText() const {
    switch (state) {
        case kStatusConnection:
            return GetString("statusConnection", "CONNECTION...");
        case kStatusOk:
            return GetString("statusOk", "OK");
        case kStatusError: {
            std::string text =
                GetString("statusError", "ERROR") + " (" + std::to_string(error) + ")";
            // A service that turns the request down says why; the user can do something about it.
            if (refused && error == 429)
                text += ": " + GetString("statusLimitReached",
                                         "the service refused the request: limit reached");
            else if (refused && (error == 400 || error == 403))
                text += ": " + GetString("statusRefused", "the service refused the request");
            return text;
        }
        default:
            break;
    }
    // The progress state, and any state value not handled above, ends up here. The unit strings
    // are fetched once and passed to both formatting calls.
    const std::string b = GetString("unitsBytes", " Bytes");
    const std::string k = GetString("unitsKB", " kB");
    const std::string m = GetString("unitsMB", " MB");
    std::string text = FormatByteSize(transferred, b.c_str(), k.c_str(), m.c_str());
    // A total of zero means the size is unknown, so only the transferred count is shown.
    if (total != 0) text += " / " + FormatByteSize(total, b.c_str(), k.c_str(), m.c_str());
    return text;
}

int FilledWidth(int trackLength, uint32_t transferred, uint32_t total) {
    if (total == 0 || trackLength <= 0) return 0;
    // E.g. trackLength 200 with 30 of 120 bytes gives 200*30/120 = 50. The clamp covers a transfer
    // that reports more bytes than its total.
    const int width = RoundHalf(static_cast<double>(trackLength) * transferred / total);
    return width > trackLength ? trackLength : width;
}

int DataBlockOpacity(int position, int trackLength) {
    if (trackLength <= 0) return 0;
    const double t = static_cast<double>(position) / trackLength;
    // A triangle ramp over the track: t = 0.2 gives 2*0.2*255 = 102, the middle gives 255 and the
    // end gives 0. Positions before the start or past the end come out negative and are clamped to
    // 0.
    const int a = t < 0.5 ? RoundHalf(2 * t * 255) : RoundHalf((1 - 2 * (t - 0.5)) * 255);
    return a < 0 ? 0 : (a > 255 ? 255 : a);
}
