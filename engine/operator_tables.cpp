// The formula vocabulary, one row per operator with every column in one place: name, priority,
// kind, computation, the bound on its value and whether it may set the flag. And the constants.
#include "engine/operator_tables.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/evaluate_formula.h"
#include "engine/maths_functions.h"
#include "engine/numeric_conversions.h"
#include "engine/vocabulary_facts.h"

OperatorTable g_operatorTable;
ConstantTable g_constantTable;

namespace {

constexpr double kAnglePi = 3.1415926;  // the angle conversions' own value, not full pi
// The magnitude of every 32-bit integer is at most 2^31.
constexpr double kInt32Bound = 2147483648.0;

void failPointIf(bool condition) {
    if (condition) g_pointFailed = 1;
}

// a + b
double plus(double a, double b) {
    return a + b;
}
// a - b
double minus(double a, double b) {
    return a - b;
}
// a * b
double times(double a, double b) {
    return a * b;
}
// a / b in floating point; no value where b = 0.
double divide(double a, double b) {
    failPointIf(b == 0);
    return a / b;
}
// pow(a, b)
double power(double a, double b) {
    return mathPow(a, b);
}
// The floating-point quotient truncated to 32 bits; no value where b = 0.
double integerDivide(double a, double b) {
    failPointIf(b == 0);
    return truncateToInt32(a / b);
}
// The remainder of the 32-bit truncations, with the sign of the dividend; no value where b = 0.
double modulo(double a, double b) {
    const std::int32_t dividend = truncateToInt32(a);
    const std::int32_t divisor = truncateToInt32(b);
    failPointIf(b == 0);
    // A divisor that truncates to 0 leaves no remainder either: the point has no value.
    if (divisor == 0) {
        g_pointFailed = 1;
        return 0.0;
    }
    // In 64 bits, -2147483648 mod -1 is the exact remainder 0 instead of an overflow.
    return static_cast<double>(static_cast<std::int64_t>(dividend) % divisor);
}
// 1 if a = b, else 0
double equal(double a, double b) {
    return a == b ? 1.0 : 0.0;
}
// 1 if a and b are both not 0, else 0
double logicalAnd(double a, double b) {
    return a != 0 && b != 0 ? 1.0 : 0.0;
}
// 0 if a and b are both 0, else 1
double logicalOr(double a, double b) {
    return a == 0 && b == 0 ? 0.0 : 1.0;
}
// 1 if a differs from b, else 0
double notEqual(double a, double b) {
    return a != b ? 1.0 : 0.0;
}

// cos v
double cosine(double v) {
    return mathCos(v);
}
// sin v
double sine(double v) {
    return mathSin(v);
}
// acos v; no value outside [-1, 1].
double arcCosine(double v) {
    failPointIf(v > 1 || v < -1);
    return mathAcos(v);
}
// asin v; no value outside [-1, 1].
double arcSine(double v) {
    failPointIf(v > 1 || v < -1);
    return mathAsin(v);
}
// roundToInt(v): halves away from zero
double rounded(double v) {
    return roundToInt(v);
}
// v if v > 0, else -v
double absolute(double v) {
    return v > 0 ? v : -v;
}
// sin v / cos v; no value where cos v = 0.
double tangent(double v) {
    const double c = mathCos(v);
    failPointIf(c == 0);
    return mathSin(v) / c;
}
// cos v / sin v; no value where sin v = 0.
double cotangent(double v) {
    const double s = mathSin(v);
    failPointIf(s == 0);
    return mathCos(v) / s;
}
// atan v
double arcTangent(double v) {
    return mathAtan(v);
}
// atan(1 / v): between -pi/2 and pi/2, and pi/2 at v = 0
double arcCotangent(double v) {
    return mathAtan(1 / v);
}
// truncateToInt32(v + 1) remainder 2, with the sign of the dividend: 0 and 1 swap
double logicalNot(double v) {
    return truncateToInt32(v + 1) % 2;
}
// e to the power v
double exponential(double v) {
    return mathExp(v);
}
// The natural logarithm; no value where v <= 0.
double logarithm(double v) {
    failPointIf(v <= 0);
    return mathLog(v);
}
// factorial of the magnitude of truncateToInt32(v)
double factorialOf(double v) {
    const std::int32_t whole = truncateToInt32(v);
    // -2147483648 has no 32-bit magnitude; 0 is what every magnitude from 34 on gives.
    if (whole == std::numeric_limits<std::int32_t>::min()) return 0.0;
    return factorial(whole < 0 ? -whole : whole);
}
// v * 180 / 3.1415926: radians to degrees
double radiansToDegrees(double v) {
    return v * 180 / kAnglePi;
}
// v * 3.1415926 / 180: degrees to radians
double degreesToRadians(double v) {
    return v * kAnglePi / 180;
}

}  // namespace

// The bounds need not be tight; the flag bound relies on them only up to 2^31.
constexpr OperatorFacts OPERATOR_FACTS[OP_ROWS_FILLED] = {
    // name, priority, kind, computation, bound on the value, may set the flag
    {"+", 1, OP_BINARY, plus, nullptr, OP_NO_BOUND, false},
    {"-", 1, OP_BINARY, minus, nullptr, OP_NO_BOUND, false},
    {"*", 2, OP_BINARY, times, nullptr, OP_NO_BOUND, false},
    {"/", 2, OP_BINARY, divide, nullptr, OP_NO_BOUND, true},
    {"^", 3, OP_BINARY, power, nullptr, OP_NO_BOUND, false},
    {"div", 2, OP_BINARY, integerDivide, nullptr, kInt32Bound, true},
    {"mod", 2, OP_BINARY, modulo, nullptr, kInt32Bound, true},
    {"cos", 3, OP_PREFIX, nullptr, cosine, 1.0, false},
    {"sin", 3, OP_PREFIX, nullptr, sine, 1.0, false},
    {"arccos", 3, OP_PREFIX, nullptr, arcCosine, OP_NO_BOUND, true},  // NaN outside [-1, 1]
    {"arcsin", 3, OP_PREFIX, nullptr, arcSine, OP_NO_BOUND, true},
    {"round", 3, OP_PREFIX, nullptr, rounded, kInt32Bound, false},
    {"abs", 3, OP_PREFIX, nullptr, absolute, OP_NO_BOUND, false},
    {"tg", 3, OP_PREFIX, nullptr, tangent, OP_NO_BOUND, true},
    {"ctg", 3, OP_PREFIX, nullptr, cotangent, OP_NO_BOUND, true},
    {"arctg", 3, OP_PREFIX, nullptr, arcTangent, 2.0, false},
    {"arcctg", 3, OP_PREFIX, nullptr, arcCotangent, 2.0, false},
    {"~", 3, OP_PREFIX, nullptr, logicalNot, 1.0, false},
    {"==", 2, OP_BINARY, equal, nullptr, 1.0, false},
    {"&&", 2, OP_BINARY, logicalAnd, nullptr, 1.0, false},
    {"||", 2, OP_BINARY, logicalOr, nullptr, 1.0, false},
    {"!=", 2, OP_BINARY, notEqual, nullptr, 1.0, false},
    {"exp", 3, OP_PREFIX, nullptr, exponential, OP_NO_BOUND, false},
    {"ln", 3, OP_PREFIX, nullptr, logarithm, OP_NO_BOUND, true},
    {"!", 3, OP_PREFIX, nullptr, factorialOf, kInt32Bound, false},
    {"rad", 3, OP_PREFIX, nullptr, radiansToDegrees, OP_NO_BOUND, false},
    {"deg", 3, OP_PREFIX, nullptr, degreesToRadians, OP_NO_BOUND, false},
};

namespace {

// The rows are the vocabulary's, row for row: the facts the accelerators state about it
// (vocabulary_facts.h) are facts about this table.
constexpr bool rowsAreTheVocabulary() {
    for (int r = 0; r < OP_ROWS_FILLED; ++r) {
        if (OPERATOR_FACTS[r].name != VOCABULARY[r].name ||
            OPERATOR_FACTS[r].priority != VOCABULARY[r].priority ||
            OPERATOR_FACTS[r].kind != VOCABULARY[r].kind) {
            return false;
        }
    }
    return true;
}
static_assert(rowsAreTheVocabulary(), "OPERATOR_FACTS and VOCABULARY must list the same rows");
static_assert(vocabulary::namesFitAndDiffer(), "every name fits 31 bytes and names one row");

}  // namespace
