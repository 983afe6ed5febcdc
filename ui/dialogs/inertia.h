#pragma once
// Inertial scrolling with a spring-back at the ends, shared by the scrolling dialogs. The
// content position is the first panel's position along the scroll axis; `last` is the last
// panel's. Velocities are pixels per 10 ms timer tick.
#include <cstdint>

struct Inertia {
    float velocity = 0.0f;
    float friction = 0.97f;
    float travelFactor = TravelFactor();
    bool bounce = false;
    int contentTop = 0;
    int contentBottom = 0;

    // The sum of 0.97^k for k = 1..14: how far one unit of velocity carries before the
    // spring-back's next correction.
    static float TravelFactor();

    // The fling at release: the movement over the whole drag (press to release) scaled to a
    // tick, times factor. A release in the same millisecond as the press counts as one
    // millisecond.
    void Fling(int pressPos, int releasePos, uint32_t elapsedMs, float factor = 50.0f);

    // Sets the bounce flag when the content lies outside its range.
    void CheckRange(int first, int last);

    // One tick: recomputes the velocity while bouncing, returns the whole pixels every panel
    // moves by, then lets friction act. *stop is set when the velocity has died down.
    int Step(int first, int last, bool* stop);
};
