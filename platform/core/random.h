#pragma once
// The run-time library's pseudo-random generator: values 0..32767, the same sequence for the
// same seed on every machine (the classic linear congruential generator of the C run-time).
// One generator per module, as the C run-time has.
#include <cstdint>

constexpr int kRandMax = 32767;

void Srand(uint32_t seed);
int Rand();
