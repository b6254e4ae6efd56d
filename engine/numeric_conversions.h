// The engine's numeric conversions: the integer truncation behind "div", "mod", "~" and "!", the
// rounding behind "round" and the plot's pixel positions, and the factorial behind "!".
#pragma once

#include <cstdint>

// Toward zero to 64 bits, then the low 32 bits: 2^31 gives -2^31; infinities, NaN and
// magnitudes of 2^63 and more give 0.
std::int32_t truncateToInt32(double value);
// Halves away from zero, through truncateToInt32.
std::int32_t roundToInt(double value);
// 1 * 2 * ... * n in 32 bits that wrap; 0 from 34 on, where the product has 32 factors of 2.
std::int32_t factorial(std::int32_t n);
