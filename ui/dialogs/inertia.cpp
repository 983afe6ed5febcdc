#include "ui/dialogs/inertia.h"

#include <cmath>

float Inertia::TravelFactor() {
    float sum = 0.0f;
    float term = 1.0f;
    for (int k = 1; k <= 14; ++k) {
        term *= 0.97f;
        sum += term;
    }
    return sum;
}

void Inertia::Fling(int pressPos, int releasePos, uint32_t elapsedMs, float factor) {
    // Signed arithmetic: an upward fling must not turn into a huge downward one, and a release
    // in the press's millisecond must not divide by zero.
    const float ms = static_cast<float>(elapsedMs == 0 ? 1u : elapsedMs);
    velocity = static_cast<float>(releasePos - pressPos) * factor / ms;
}

void Inertia::CheckRange(int first, int last) {
    if (first > contentTop || last < contentBottom) bounce = true;
}

int Inertia::Step(int first, int last, bool* stop) {
    if (bounce) {
        if (first > contentTop)
            velocity = static_cast<float>(contentTop - first + 1) / travelFactor - 1.0f;
        else if (last < contentBottom)
            velocity = static_cast<float>(contentBottom - last - 1) / travelFactor + 1.0f;
    } else {
        CheckRange(first, last);
    }
    const int move = static_cast<int>(velocity);  // truncated toward zero
    velocity *= friction;
    if (stop) *stop = std::fabs(velocity) < 1.0f;
    return move;
}
