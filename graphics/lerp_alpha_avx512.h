#pragma once
// The end of a LerpAlpha row (see blend_rows.h) with AVX-512's masked loads and stores, chosen at
// run time: what the sixteen-pixel AVX2 groups leave over, and narrow sprites (rain drops and
// stripes) whole, in groups of eight without falling back to single pixels.
#include <cstdint>

namespace rows {

// LerpAlpha of the whole row (of any length; meant for fewer than sixteen pixels). Only to be
// called when CpuHasAvx512().
void LerpAlphaMasked(uint32_t* d, const uint32_t* s, const uint8_t* sa, int n, uint8_t alpha);

}  // namespace rows
