#pragma once
// The rounding every dialog distance uses: add 0.5 and truncate toward zero (also for negative
// values), and fixed pixel distances multiplied by the display scale.
inline int RoundHalf(double value) {
    return static_cast<int>(value + 0.5);
}
inline int Scaled(double pixels, float scale) {
    return RoundHalf(pixels * scale);
}
