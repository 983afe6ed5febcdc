#pragma once
// The AVX2 builds of the row kernels (see blend_rows.h), chosen at run time.
#include <cstdint>

namespace rows {

// Whether the processor runs AVX2 code (false where the kernel is not built).
bool CpuHasAvx2();
// Over of the leading groups of sixteen pixels; returns how many pixels it blended. Only to be
// called when CpuHasAvx2().
int OverAvx2(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);
// LerpAlpha of the leading groups of sixteen pixels, the same contract.
int LerpAlphaAvx2(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);

}  // namespace rows
