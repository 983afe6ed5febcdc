#pragma once
// r' = rand() / 32767: a fresh value 0..1 of the run-time generator.
#include "platform/core/random.h"

inline double RandomUnit() {
    return Rand() / static_cast<double>(kRandMax);
}
