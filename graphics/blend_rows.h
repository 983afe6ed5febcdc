#pragma once
// Row kernels: the blend operators over runs of pixels. Each gives exactly the bytes of the
// per-pixel table operators (Lerp, Over, Inv); SSE2 is used where it is proven identical.
#include <cstdint>

namespace rows {

// d = Lerp(d, s, a) with one opacity for the run.
void LerpConst(uint32_t* d, const uint32_t* s, int n, uint8_t a);
// d = Lerp(d, s, Mul[alpha][sa]) (alpha 255: the source alpha itself).
void LerpAlpha(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);
// d = Lerp(d, colour, a) for one colour.
void LerpSolid(uint32_t* d, int n, uint32_t colour, uint8_t a);
// d, da = Over(d, s, da, Mul[alpha][sa]).
void Over(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);
// LerpAlpha and Over with the kernels every x86-64 processor runs (SSE2), whatever this one has;
// the two above add the wider kernels where available (AVX2, and AVX-512 for Over). Kept apart so
// that the tests prove each.
void LerpAlphaPortable(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);
void OverPortable(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
                  uint8_t alpha);
// The erase blend: d &= ~s, da &= ~sa.
void Erase(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n);
// Each channel c = Inv[level][c]; the top byte becomes 0.
void Shade(uint32_t* d, int n, uint8_t level);
// out = Mul[a][b] byte by byte.
void MulBytes(uint8_t* out, const uint8_t* a, const uint8_t* b, int n);

}  // namespace rows
