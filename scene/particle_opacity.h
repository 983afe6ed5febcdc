#pragma once
// The opacity of a scene element during a slide: its own value at rest (f exactly 1), else
// scaled by the fade factor and rounded.

inline int FadedOpacity(int alpha, float f) {
    if (f == 1.0f) return alpha;
    return static_cast<int>(alpha * f + 0.5f);
}
