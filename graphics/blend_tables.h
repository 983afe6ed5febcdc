#pragma once
// The four 256 x 256 blend tables and the two pixel operators built on them. Pixels are
// 0x00RRGGBB and not premultiplied; opacities are bytes, 0 transparent and 255 opaque.
#include <cstdint>

struct BlendTables {
    uint8_t Mul[256][256];    // round(x*y/255)
    uint8_t Inv[256][256];    // Inv[l][c] = round(c*(255-l)/255): darkening by level l
    uint8_t Union[256][256];  // Union[d][s] = d + round((255-d)*s/255): alpha of s over d
    uint8_t Div[256][256];    // Div[n][d] = min(255, round(n*255/d)); Div[n][0] = 0
};

// The tables, built once on first use (single-precision arithmetic, rounded half up).
const BlendTables& Tables();

// Each of blue, green and red = Mul[dst][255-a] + Mul[src][a]; the top byte becomes 0.
inline uint32_t Lerp(uint32_t dst, uint32_t src, uint8_t a) {
    const BlendTables& t = Tables();
    const uint8_t* d = t.Mul[255 - a];
    const uint8_t* s = t.Mul[a];
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned c = d[(dst >> shift) & 0xFF] + s[(src >> shift) & 0xFF];
        out |= c << shift;
    }
    return out;
}

// Porter-Duff "over" of non-premultiplied colours; updates *dstAlpha and returns the colour.
inline uint32_t Over(uint32_t dst, uint32_t src, uint8_t* dstAlpha, uint8_t a) {
    const BlendTables& t = Tables();
    const uint8_t da = *dstAlpha;
    const uint8_t na = t.Union[da][a];
    const uint8_t k = t.Mul[255 - a][da];
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        unsigned n = t.Mul[(dst >> shift) & 0xFF][k] + t.Mul[(src >> shift) & 0xFF][a];
        if (n > 255) n = 255;
        out |= uint32_t(t.Div[n][na]) << shift;
    }
    *dstAlpha = na;
    return out;
}
