/*
 * Places and draws the scroll thumb. Update maps how far the first panel lies from its origin onto
 * the track and shortens the drawn thumb when it runs past an end. Draw shades the track and
 * lightens the thumb at both screen edges.
 */
#include "ui/dialogs/scroll_indicator.h"

#include "graphics/shade.h"
#include "ui/dialogs/dialog_math.h"

void ScrollIndicator::Update(int firstY) {
    if (contentLength <= 0) return;
    // E.g. origin 0, firstY -300, a track of 200 and content of 1200 give p = 50. A negative p
    // means the column is pulled past its start, so the drawn thumb shrinks by that amount.
    const int p = RoundHalf(static_cast<double>(origin - firstY) * track.height / contentLength);
    if (p < 0) {
        drawnLength = thumbLength - 2 * cap + p;
        thumbPos = track.y + cap;
    } else if (p + thumbLength > track.height) {
        drawnLength = track.height - 2 * cap - p;
        thumbPos = track.y + p + cap;
    } else {
        drawnLength = thumbLength - 2 * cap;
        thumbPos = track.y + p + cap;
    }
}

void ScrollIndicator::Draw(int screenWidth) const {
    if (!shown) return;
    const int xs[2] = {track.x, screenWidth - track.width - track.x};
    for (int x : xs) {
        ShadeRect(x, track.y, track.width, track.height, nullptr, 128);
        if (drawnLength > 0) LightenRect(x + cap, thumbPos, cap, drawnLength, nullptr, 128);
    }
}
