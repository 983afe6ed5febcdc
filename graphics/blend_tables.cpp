/*
 * Builds the four blend tables once into a static and returns them by reference; Tables() runs
 * Build only on its first call, through its function-local static pointer.
 */
#include "graphics/blend_tables.h"

namespace {

uint8_t RoundHalfUp(float v) {
    return static_cast<uint8_t>(static_cast<int>(v + 0.5f));
}

BlendTables* Build() {
    static BlendTables tables;
    for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
            tables.Mul[x][y] = RoundHalfUp(float(x) * float(y) / 255.0f);
            tables.Inv[x][y] = RoundHalfUp(float(y) * float(255 - x) / 255.0f);
            tables.Union[x][y] = uint8_t(x + RoundHalfUp(float(255 - x) * float(y) / 255.0f));
            if (y == 0) {
                tables.Div[x][y] = 0;
            } else {
                // Numerators above the divisor saturate: Div[200][100] rounds 510 and stores 255.
                const int v = static_cast<int>(float(x) * 255.0f / float(y) + 0.5f);
                tables.Div[x][y] = uint8_t(v > 255 ? 255 : v);
            }
        }
    }
    return &tables;
}

}  // namespace

const BlendTables& Tables() {
    static const BlendTables* tables = Build();
    return *tables;
}
