// The flag of a chain of operands, bounded instead of evaluated.
//
// The steps of a chain of one priority go from left to right, each on the running value: the
// magnitude after a step is at most a monotone function of the magnitude before it (plus what
// reading back the six-decimal text moves it by). So what the steps from some operator on allow
// is a threshold on the running value there: below it, no later step sets the flag. Thresholds
// are found from the end of the text backwards, and a threshold depends only on the text from
// its operator to the end. The argument pieces of a skipped name met again after each step of
// a long chain are suffixes of one text behind new number texts: the thresholds of the last
// text are kept, and a later piece whose operators are a suffix of it is decided at once.
#include "engine/chain_flag_proof.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/flat_evaluation.h"
#include "engine/flat_state.h"
#include "engine/number_reading.h"
#include "engine/operator_index.h"

namespace {

// The operator rows a chain may hold (see applyBinary).
enum ChainRow : std::int32_t {
    kPlus = 0,
    kMinus = 1,
    kTimes = 2,
    kDivide = 3,
    kPower = 4,
    kIntegerDivide = 5,
    kModulo = 6,
    kEqual = 18,
    kAnd = 19,
    kOr = 20,
    kNotEqual = 21,
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNone = -1.0;  // a threshold that no running value meets
// Running values stay below this, far from where a step overflows.
constexpr double kLargest = 1e300;

bool isChainRow(std::int32_t row) {
    return (row >= kPlus && row <= kModulo) || (row >= kEqual && row <= kNotEqual);
}

// An operand: the bytes up to where the next name begins, as the step that takes it finds its
// end. Whatever they hold, they are read as the reading rule reads them.
std::int32_t operandEnd(const char* s, std::int32_t len, std::int32_t from) {
    for (std::int32_t p = from; p < len; ++p) {
        if (g_operatorIndex.priorityMask[static_cast<unsigned char>(s[p])] != 0 &&
            matchOperatorAtIn(s, len, p) >= 0) {
            return p;
        }
    }
    return len;
}

// The largest magnitude whose number text, with `rest` bytes after it, fits in a text: a sign,
// the digits, the point and six decimals. Rounding may carry into one more digit
// (9.9999997 writes 10.000000): below 10^D - 1 a value has at most D digits, even so.
double fittingMagnitude(std::int32_t rest) {
    const std::int32_t digits = FLAT_TEXT_CAPACITY - rest - 8;
    if (digits < 1) return kNone;
    if (digits >= 15) {
        // Beyond exact integers, a margin of two decades covers every rounding.
        return digits - 2 >= 300 ? kLargest : std::pow(10.0, digits - 2);
    }
    double power = 1.0;
    for (std::int32_t k = 0; k < digits; ++k) power *= 10.0;
    return power - 2.0;
}

// The largest magnitude before a step of `row` with right operand `b` after which the running
// value stays at most `limit`. The step's exact value is taken to grow by a relative 1e-9 and
// by 1e-6 more (six-decimal rounding moves it by 5e-7 at most); the threshold itself is taken
// a relative 1e-12 lower, for its own rounding.
double thresholdBefore(std::int32_t row, double b, double limit) {
    const double room = (limit - 1e-6) / (1.0 + 1e-9);
    if (!(room >= 0) || !std::isfinite(b)) return kNone;  // 0 * inf would be NaN
    const double magnitude = std::fabs(b);
    // Steps whose value is 0 or 1, or a whole number of 32 bits, whatever the running value.
    const auto constant = [&](double most) { return most <= room ? kInfinity : kNone; };
    double threshold = kNone;
    switch (row) {
        case kPlus:
        case kMinus:
            threshold = room - magnitude;
            break;
        case kTimes:
            threshold = magnitude == 0 ? kInfinity : room / magnitude;
            break;
        case kDivide:
            if (b == 0) return kNone;  // sets the flag
            threshold = room * magnitude;
            break;
        case kIntegerDivide:
            if (b == 0) return kNone;
            return constant(2147483648.0);
        case kModulo:
            if (b == 0 || truncateToInt32(b) == 0) return kNone;
            return constant(2147483648.0);
        case kPower:
            // With exponents of at least 0 every running value is at least 0 (the first operand
            // reads no sign), and u^b is at most max(u, 1)^b. Past a million the root is too
            // near 1 to be taken: only values up to 1 are let through.
            if (b < 0) return kNone;  // 0^b would be infinite, and a negative base may follow
            if (b == 0) return constant(1.0);
            if (room < 1.0) return kNone;
            if (b > 1e6) return 1.0;
            threshold = std::pow(room * (1.0 - 1e-6), 1.0 / b);
            break;
        default:
            return constant(1.0);  // a comparison or a logical operator
    }
    return threshold >= 0 ? threshold * (1.0 - 1e-12) : kNone;
}

// The thresholds of the last text worked out, by the offset of each operator in it (NaN at
// offsets where none begins).
char s_text[EXPR_TEXT_SIZE];
std::int32_t s_length = -1;
double s_threshold[EXPR_TEXT_SIZE];

struct ChainStep {
    std::int32_t at;  // where the operator begins
    std::int32_t row;
    std::int32_t end;  // where its right operand ends
    double operand;
};

// Works out and keeps the thresholds of `t`, which begins with an operator; gives the first.
double workOutThresholds(const char* t, std::int32_t n) {
    if (n <= 0 || n > FLAT_TEXT_CAPACITY) return kNone;  // no piece of a text is longer
    static ChainStep steps[EXPR_TEXT_SIZE];
    std::int32_t count = 0;
    for (std::int32_t p = 0; p < n;) {
        const std::int32_t row = matchOperatorAtIn(t, n, p);
        if (!isChainRow(row)) return kNone;
        const std::int32_t operand = p + g_operatorIndex.nameLength[row];
        const std::int32_t end = operandEnd(t, n, operand);
        steps[count++] = {p, row, end, readOperandSpan(t + operand, t + end)};
        p = end;
    }
    std::memcpy(s_text, t, static_cast<std::size_t>(n));
    s_length = n;
    for (std::int32_t k = 0; k < n; ++k) s_threshold[k] = std::numeric_limits<double>::quiet_NaN();
    double after = kInfinity;
    std::int32_t priority = -1;
    for (std::int32_t k = count - 1; k >= 0; --k) {
        const ChainStep& step = steps[k];
        const std::int32_t stepPriority = g_operatorTable.rows[step.row].priority;
        // Steps of another priority wait for another pass: no longer one chain from here on.
        if (priority >= 0 && stepPriority != priority) after = kNone;
        priority = stepPriority;
        // What the value after this step may be: what the later steps allow, what fits before
        // the rest of the text, and far from overflowing.
        const double limit =
            after < 0 ? kNone
                      : std::fmin(after, std::fmin(kLargest, fittingMagnitude(n - step.end)));
        after = limit < 0 ? kNone : thresholdBefore(step.row, step.operand, limit);
        s_threshold[step.at] = after;
    }
    return after;
}

// The threshold of the running value before `t`, the text after a chain's first operand.
double thresholdOf(const char* t, std::int32_t n) {
    const std::int32_t offset = s_length - n;
    if (offset >= 0 && std::memcmp(s_text + offset, t, static_cast<std::size_t>(n)) == 0 &&
        !std::isnan(s_threshold[offset])) {
        return s_threshold[offset];
    }
    return workOutThresholds(t, n);
}

}  // namespace

bool chainLeavesFlagClear(const char* s, std::int32_t len) {
    // Each step's text begins with the running value's number text, which must answer as the
    // operands did: digits and the point begin no name (the next operator is found where it
    // stood) and end none (the step looks back from the number text for a name's end). A sign at
    // the start has a "0" written before it, which is no chain of one priority.
    if (g_operatorIndex.digitEndsName || g_operatorIndex.digitMask != 0) return false;
    if (len == 0 || s[0] == '?') return false;
    const std::int32_t first = operandEnd(s, len, 0);
    if (first == 0) return false;
    // The first step takes as its left operand what follows the last name that ends before it:
    // that must be the whole first operand.
    for (std::int32_t j = 1; j < first; ++j) {
        if (g_operatorIndex.endsName[static_cast<unsigned char>(s[j])] &&
            matchOperatorEndingAtIn(s, len, j) >= 0) {
            return false;
        }
    }
    // The shape first: most pieces that are no such chain are told without reading a number.
    const double threshold = first == len ? kLargest : thresholdOf(s + first, len - first);
    if (threshold < 0) return false;
    // No sign is read here: the text begins with no '?', and a '-' would have ended the operand.
    const double magnitude = std::fabs(readOperandSpan(s, s + first));
    return magnitude <= kLargest && magnitude <= threshold;
}
