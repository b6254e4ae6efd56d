// The number text and the operand reading rule: pure functions of their arguments.
#include "engine/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/expr_text.h"
#include "engine/number_reading.h"

namespace {

// "%f" of the largest double: 309 integer digits, a sign, the point and six decimals.
constexpr int kLongestFixed = 320;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}
// White space as the C library's isspace sees it in the "C" locale.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Decimal magnitude of an accepted number that from_chars found out of range: positive for an
// overflow, negative for an underflow (the two are hundreds of decades apart).
long long decimalMagnitude(const char* begin, const char* end) {
    long long digitsBeforePoint = 0;
    long long leadingZerosAfterPoint = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    const char* p = begin;
    for (; p < end && !isExponentLetter(*p); ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenNonZero && *p == '0') {
            if (seenPoint) ++leadingZerosAfterPoint;
        } else {
            seenNonZero = true;
            if (!seenPoint) ++digitsBeforePoint;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < end; ++p) {
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return (digitsBeforePoint > 0 ? digitsBeforePoint : -leadingZerosAfterPoint) + exponent;
}

// Converts an accepted unsigned decimal (digits, point, exponent with e/E/d/D) to a double;
// `exponent` points at the exponent letter, or is nullptr.
double convertDecimal(const char* begin, const char* end, const char* exponent) {
    char copy[EXPR_TEXT_SIZE];
    const char* first = begin;
    const char* last = end;
    if (exponent != nullptr && (*exponent == 'd' || *exponent == 'D')) {
        // from_chars knows only e/E: convert a copy with the letter replaced. Spans come from
        // formula texts, never longer than the copy.
        const std::size_t n = std::min(static_cast<std::size_t>(end - begin), sizeof copy);
        std::memcpy(copy, begin, n);
        copy[exponent - begin] = 'e';
        first = copy;
        last = copy + n;
    }
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // As atof does: infinity for an overflow, zero for an underflow past the subnormals.
        return decimalMagnitude(first, last) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

}  // namespace

std::int32_t formatFixed(double value, char* out, std::int32_t capacity) {
    char buffer[kLongestFixed];
    // Same text as "%f", non-finite values included ("inf", "-inf", "nan", "-nan").
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    const auto len = static_cast<std::int32_t>(result.ptr - buffer);
    if (len + 1 > capacity) return -1;
    std::memcpy(out, buffer, static_cast<std::size_t>(len));
    out[len] = 0;
    return len;
}

std::int32_t formatNumberText(double value, char* out, std::int32_t capacity) {
    return markNegativeNumberText(out, formatFixed(value, out, capacity));
}

// The operand reading rule, as atof reads, never past `end`.
double readOperandSpan(const char* begin, const char* end) {
    const char* p = begin;
    bool negative = false;
    if (p < end && *p == '?') {
        // Read as a '-' in the first place: no white space may follow it.
        negative = true;
        ++p;
    } else {
        while (p < end && isSpace(*p)) ++p;
        if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    }
    const char* start = p;
    bool anyDigit = false;
    while (p < end && isDigit(*p)) ++p, anyDigit = true;
    if (p < end && *p == '.') {
        ++p;
        while (p < end && isDigit(*p)) ++p, anyDigit = true;
    }
    if (!anyDigit) return 0.0;
    const char* exponent = nullptr;
    if (p < end && isExponentLetter(*p)) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        if (q < end && isDigit(*q)) {
            while (q < end && isDigit(*q)) ++q;
            exponent = p;
            p = q;
        }
    }
    const double magnitude = convertDecimal(start, p, exponent);
    return negative ? -magnitude : magnitude;
}

namespace {

// The smallest double at or above 10^d: the nearest double to 10^d, or the next one up where
// that lies below it.
double powerOfTenThreshold(std::int32_t d) {
    // A table of constants, filled once on first use: no entry depends on what was asked before.
    static const auto kThresholds = [] {
        std::array<double, kLongestFixed> thresholds{};
        for (std::int32_t k = 0; k < kLongestFixed; ++k) {
            char text[kLongestFixed] = "1e";
            const std::to_chars_result exponent = std::to_chars(text + 2, text + sizeof text, k);
            double nearest = 0.0;
            std::from_chars(text, exponent.ptr, nearest);
            const std::to_chars_result digits =
                std::to_chars(text, text + sizeof text, nearest, std::chars_format::fixed, 0);
            thresholds[k] =
                digits.ptr - text == k + 1 ? nearest : std::nextafter(nearest, HUGE_VAL);
        }
        return thresholds;
    }();
    return kThresholds[d];
}

// The number of digits before the point in the "%f" text of a whole finite value.
std::int32_t wholeDigits(double magnitude) {
    if (magnitude < 1e15) {
        // Its bit width times log10(2), rounded down, is the digit count or one less.
        static constexpr auto kPowers = [] {
            std::array<std::uint64_t, 16> powers{};
            std::uint64_t power = 1;
            for (std::uint64_t& p : powers) p = std::exchange(power, power * 10);
            return powers;
        }();
        const std::uint64_t whole = static_cast<std::uint64_t>(magnitude) | 1;  // 0 has 1 digit too
        const auto guess = (static_cast<std::int32_t>(std::bit_width(whole)) * 1233) >> 12;
        return guess + (whole < kPowers[guess] ? 0 : 1);
    }
    // The binary exponent times log10(2) is the decimal exponent or one below it; the thresholds
    // settle it.
    const std::int32_t exponent =
        static_cast<std::int32_t>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    std::int32_t d = (exponent * 78913) >> 18;
    while (d > 15 && magnitude < powerOfTenThreshold(d)) --d;
    while (d + 1 < 309 && magnitude >= powerOfTenThreshold(d + 1)) ++d;
    return d + 1;
}

// a + b as the double nearest to it and the exact rest.
void twoSum(double a, double b, double& sum, double& rest) {
    sum = a + b;
    const double bPart = sum - a;
    rest = (a - (sum - bPart)) + (b - bPart);
}

// The facts of a value with a fraction. Below 2^33 its "%f" text is the integer N nearest to
// the exact value * 10^6 (ties to even, as printf rounds), written with six decimals, and N is
// below 2^53; the text reads back as the double nearest to N / 10^6, which is what dividing N by
// 10^6 gives. N comes from the exact product, held as a sum of two doubles.
NumberTextFacts sixDecimalFacts(double value) {
    const double magnitude = std::fabs(value);
    if (magnitude >= 8589934592.0) {
        // From 2^33 on, a fraction is a multiple of 2^-19, more than 10^-6 apart: six decimals
        // move the value by less than half the step to a neighbour and never carry into the
        // whole part, so the text reads back as the value itself.
        return {value, (std::signbit(value) ? 1 : 0) + wholeDigits(std::floor(magnitude)) + 7};
    }
    // Split into halves of at most 26 significant bits: each times 10^6 (14 bits) is exact.
    const double scaled = 134217729.0 * value;  // 2^27 + 1
    const double high = scaled - (scaled - value);
    const double low = value - high;
    double product;
    double error;
    twoSum(high * 1e6, low * 1e6, product, error);
    double n = std::nearbyint(product);
    // The exact remainder (product - n) + error, as the sum of two doubles: product - n is exact.
    const double away = product - n;
    double sum;
    double tail;
    twoSum(away, error, sum, tail);
    // Past the half either way, the nearest integer is a neighbour of n. An exact tie already
    // stands at the even one: nearbyint rounds ties to even, and so does the product's own
    // rounding where it cannot hold the half (from 2^52 on).
    if (sum > 0.5 || (sum == 0.5 && tail > 0)) {
        n += 1;
    } else if (sum < -0.5 || (sum == -0.5 && tail < 0)) {
        n -= 1;
    }
    const double read = std::copysign(n / 1e6, value);
    const auto whole = static_cast<std::uint64_t>(std::fabs(n)) / 1000000u;
    return {read, (std::signbit(value) ? 1 : 0) + wholeDigits(static_cast<double>(whole)) + 7};
}

// A value that is not finite: its text written and read. Out of line, so that the finite
// values' path keeps no text buffer (nor the stack check that one brings).
[[gnu::noinline]] NumberTextFacts notFiniteFacts(double value) {
    char text[kLongestFixed];
    const std::int32_t length = formatNumberText(value, text, sizeof text);
    return {readOperandSpan(text, text + length), length};
}

}  // namespace

NumberTextFacts numberTextFacts(double value) {
    // The text of a whole value is its exact decimal and six zeros: it reads back as the value.
    if (std::isfinite(value) && value == std::trunc(value)) {
        return {value, (std::signbit(value) ? 1 : 0) + wholeDigits(std::fabs(value)) + 7};
    }
    if (std::isfinite(value)) return sixDecimalFacts(value);
    return notFiniteFacts(value);
}

// A formula text holds at most 1023 characters, and so does the longest number read here.
double readOperand(const char* text) {
    return readOperandSpan(text, text + strnlen(text, EXPR_TEXT_SIZE - 1));
}
