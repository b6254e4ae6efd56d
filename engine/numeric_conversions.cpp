// The engine's numeric conversions.
#include "engine/numeric_conversions.h"

#include <cmath>

std::int32_t truncateToInt32(double value) {
    // Infinities, NaN and magnitudes of 2^63 and more have no 64-bit whole part: 0.
    if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
    const std::int64_t whole = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));  // keeps the low 32 bits
}

std::int32_t roundToInt(double value) {
    return value < 0 ? truncateToInt32(value - 0.5) : truncateToInt32(value + 0.5);
}

std::int32_t factorial(std::int32_t n) {
    // Only -2147483648 has no magnitude; its factorial is taken as 0 like every n from 34 on.
    if (n < 0 || n >= 34) return 0;
    std::uint32_t product = 1;  // wraps modulo 2^32 as the 32-bit product does
    for (std::int32_t i = 2; i <= n; ++i) product *= static_cast<std::uint32_t>(i);
    return static_cast<std::int32_t>(product);
}
