// What each operator row and each function row computes.
#include "engine/operator_computations.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/evaluate_formula.h"
#include "engine/numeric_conversions.h"

namespace {

constexpr double kAnglePi = 3.1415926;  // the angle conversions' own value, not full pi

double remainderOf(double a, double b) {
    const std::int32_t dividend = truncateToInt32(a);
    const std::int32_t divisor = truncateToInt32(b);
    if (b == 0) g_pointFailed = 1;
    // A divisor that truncates to 0 leaves no remainder either: the point has no value.
    if (divisor == 0) {
        g_pointFailed = 1;
        return 0.0;
    }
    // In 64 bits, -2147483648 mod -1 is the exact remainder 0 instead of an overflow.
    return static_cast<double>(static_cast<std::int64_t>(dividend) % divisor);
}

}  // namespace

double applyBinary(std::int32_t row, double a, double b) {
    switch (row) {
        case 0:
            return a + b;
        case 1:
            return a - b;
        case 2:
            return a * b;
        case 3:
            if (b == 0) g_pointFailed = 1;
            return a / b;
        case 4:
            return std::pow(a, b);
        case 5:
            if (b == 0) g_pointFailed = 1;
            return truncateToInt32(a / b);
        case 6:
            return remainderOf(a, b);
        case 18:
            return a == b ? 1.0 : 0.0;
        case 19:
            return a != 0 && b != 0 ? 1.0 : 0.0;
        case 20:
            return a == 0 && b == 0 ? 0.0 : 1.0;
        case 21:
            return a != b ? 1.0 : 0.0;
        default:
            return 0.0;  // no other row is a binary operator
    }
}

namespace {

double factorialOf(double v) {
    const std::int32_t whole = truncateToInt32(v);
    // -2147483648 has no 32-bit magnitude; 0 is what every magnitude from 34 on gives.
    if (whole == std::numeric_limits<std::int32_t>::min()) return 0.0;
    return factorial(whole < 0 ? -whole : whole);
}

}  // namespace

double applyFunction(std::int32_t row, double v) {
    switch (row) {
        case 7:
            return std::cos(v);
        case 8:
            return std::sin(v);
        case 9:
            if (v > 1 || v < -1) g_pointFailed = 1;
            return std::acos(v);
        case 10:
            if (v > 1 || v < -1) g_pointFailed = 1;
            return std::asin(v);
        case 11:
            return roundToInt(v);
        case 12:
            return v > 0 ? v : -v;
        case 13: {
            const double c = std::cos(v);
            if (c == 0) g_pointFailed = 1;
            return std::sin(v) / c;
        }
        case 14: {
            const double s = std::sin(v);
            if (s == 0) g_pointFailed = 1;
            return std::cos(v) / s;
        }
        case 15:
            return std::atan(v);
        case 16:
            return std::atan(1 / v);
        case 17:
            return truncateToInt32(v + 1) % 2;
        case 22:
            return std::exp(v);
        case 23:
            if (v <= 0) g_pointFailed = 1;
            return std::log(v);
        case 24:
            return factorialOf(v);
        case 25:
            return v * 180 / kAnglePi;
        case 26:
            return v * kAnglePi / 180;
        default:
            return 0.0;  // no other row is a function
    }
}
