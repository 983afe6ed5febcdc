#pragma once
// The moon values of a calendar date, from a simple arithmetic approximation.
#include <cstdint>

// Days since new moon as the approximation gives it, before any correction (can be negative or
// above 27).
int32_t RawMoonAge(int year, int month, int day);
// The age brought into one 28-day cycle, 0..27.
int32_t MoonAge(int year, int month, int day);
// Lit share in percent for an age 0..27: positive while waxing (age <= 14), negative while
// waning.
int32_t MoonPercentage(int32_t age);
