#pragma once
// The AVX-512 build of the Over row kernel (see blend_rows.h), chosen at run time.
#include <cstdint>

namespace rows {

// Whether the processor runs the AVX-512 code (byte and word lanes, byte permutes); false where
// the kernel is not built.
bool CpuHasAvx512();
// Whether it also has half-precision lanes, which the kernel then uses for its reciprocals.
bool CpuHasAvx512Fp16();
// Over of the leading groups of thirty-two pixels; returns how many pixels it blended. Only to be
// called when CpuHasAvx512().
int OverAvx512(uint32_t* d, uint8_t* da, const uint32_t* s, const uint8_t* sa, int n,
               uint8_t alpha);

}  // namespace rows
