// Accelerator "flag bound" (switch flagBound): the core's hooks unusedPieceLeavesFlagClear, for
// the arguments of a skipped step, and provesFlagClear, which the rescan proof asks.
// Replaces: the evaluation, for the flag alone, of an argument whose value is not used (a
//   skipped step's), where a bound proves that it leaves the flag clear.
// Same outcome because:
//   1. Such an argument changes nothing but the flag: its value is not used and its text is a
//      copy.
//   2. The bound (below) follows the steps the evaluation would make, from left to right on the
//      running value, with every rounding and capacity limit taken against it; true only where
//      no step can set the flag.
// Assumes of the vocabulary: the chain operators' computations as listed in thresholdBefore and
//   boundAfter, and which functions are bounded (isBoundedFunction); digits, '.' and '?' begin
//   and end no name (checked at compile time, below).
// Covered by: EngineChainFlagProof.*, EngineLayersOff.*/flag_bound_off,
//   EngineLiteralEquivalence.ChainsOnTheRunningValue,
//   EngineLiteralEquivalence.RandomChainsAfterFullErrorText.
//
// The flag of a chain of operands, bounded instead of evaluated.
//
// (Runs of steps of priority 2 joined by steps of priority 1 are worked out as segments: see
// workOutSegments.)
//
// The steps of a chain of one priority go from left to right, each on the running value: the
// magnitude after a step is at most a monotone function of the magnitude before it (plus what
// reading back the six-decimal text moves it by). So what the steps from some operator on allow
// is a threshold on the running value there: below it, no later step sets the flag. Thresholds
// are found from the end of the text backwards, and a threshold depends only on the text from
// its operator to the end. The argument pieces of a skipped name met again after each step of
// a long chain are suffixes of one text behind new number texts: the thresholds of the last
// text are kept, and a later piece whose operators are a suffix of it is decided at once.
#include "engine/fast/accelerators/chain_flag_proof.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/fast/core/primitive_caches.h"
#include "engine/maths_functions.h"
#include "engine/number_reading.h"
#include "engine/numeric_conversions.h"
#include "engine/operator_index.h"
#include "engine/vocabulary_facts.h"

static_assert(vocabulary::noNameBeginsOrEndsWithAny("0123456789.?"),
              "the flag bound relies on no name beginning or ending with a digit, '.' or '?'");

namespace {

// The largest magnitude of a bounded function's value: its number text is at most 18 bytes
// ("?2147483648.000000").
constexpr double kBoundedFunctionMost = 2147483648.0;

// A function whose value is finite and at most 2^31 in magnitude for every finite argument, and
// which sets no flag (cos, sin, round, arctg, arcctg, ~ and !).
bool isBoundedFunction(std::int32_t row) {
    if (row < 0) return false;
    const OperatorFacts& facts = OPERATOR_FACTS[row];
    return facts.kind == OP_PREFIX && !facts.maySetFlag && facts.bound <= kBoundedFunctionMost;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNone = -1.0;  // a threshold that no running value meets
// Running values stay below this, far from where a step overflows.
constexpr double kLargest = 1e300;

// Every binary operator: the bounds below know what each computes, and for any other they go by
// the vocabulary's bound and flag columns.
bool isChainRow(std::int32_t row) {
    return row >= 0 && OPERATOR_FACTS[row].kind == OP_BINARY;
}

// An operand is the bytes up to where the next name begins (nextNameIn), as the step that takes
// it finds its end. Whatever they hold, they are read as the reading rule reads them.

// The largest magnitude whose number text, with `rest` bytes after it, fits in a text: a sign,
// the digits, the point and six decimals. Rounding may carry into one more digit
// (9.9999997 writes 10.000000): below 10^D - 1 a value has at most D digits, even so.
double fittingMagnitude(std::int32_t rest) {
    const std::int32_t digits = FLAT_TEXT_CAPACITY - rest - 8;
    if (digits < 1) return kNone;
    if (digits >= 15) {
        // Beyond exact integers, a margin of two decades covers every rounding.
        return digits - 2 >= 300 ? kLargest : mathPow(10.0, digits - 2);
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
        case OP_ROW_PLUS:
        case OP_ROW_MINUS:
            threshold = room - magnitude;
            break;
        case OP_ROW_TIMES:
            threshold = magnitude == 0 ? kInfinity : room / magnitude;
            break;
        case OP_ROW_DIVIDE:
            if (b == 0) return kNone;  // sets the flag
            threshold = room * magnitude;
            break;
        case OP_ROW_DIV:
            if (b == 0) return kNone;
            return constant(OPERATOR_FACTS[row].bound);  // a 32-bit integer
        case OP_ROW_MOD:
            if (b == 0 || truncateToInt32(b) == 0) return kNone;
            return constant(OPERATOR_FACTS[row].bound);
        case OP_ROW_POWER:
            // With exponents of at least 0 every running value is at least 0 (the first operand
            // reads no sign), and u^b is at most max(u, 1)^b. Past a million the root is too
            // near 1 to be taken: only values up to 1 are let through.
            if (b < 0) return kNone;  // 0^b would be infinite, and a negative base may follow
            if (b == 0) return constant(1.0);
            if (room < 1.0) return kNone;
            if (b > 1e6) return 1.0;
            threshold = mathPow(room * (1.0 - 1e-6), 1.0 / b);
            break;
        default:
            // A comparison or a logical operator (0 or 1), or any other row by its bound.
            if (OPERATOR_FACTS[row].maySetFlag) return kNone;
            return constant(OPERATOR_FACTS[row].bound);
    }
    return threshold >= 0 ? threshold * (1.0 - 1e-12) : kNone;
}

// The longest number text of a magnitude of at most m (finite): a sign, its digits with one more
// for a carry (two more past exact integers), the point and six decimals.
std::int32_t longestText(double m) {
    std::int32_t digits = 1;
    for (double power = 10.0; digits < 15 && !(m <= power - 2.0); power *= 10.0) ++digits;
    if (digits == 15) digits = static_cast<std::int32_t>(std::log10(std::fmax(m, 1.0))) + 3;
    return digits + 8;
}

// A bound on the magnitude after a step of priority 2 on a value of magnitude at most m with
// right operand b, rounding included; kNone where the step may set the flag or the value may
// grow too near overflow.
double boundAfter(std::int32_t row, double m, double b) {
    if (!std::isfinite(b)) return kNone;
    const double magnitude = std::fabs(b);
    // The vocabulary's bound on the row's value (a comparison or a logical operator gives 0 or 1,
    // "div" and "mod" a 32-bit integer); the operators below are bounded by their operands.
    const OperatorFacts& facts = OPERATOR_FACTS[row];
    double most = facts.bound;
    switch (row) {
        case OP_ROW_TIMES:
            most = m * magnitude;
            break;
        case OP_ROW_DIVIDE:
            if (b == 0) return kNone;
            most = m / magnitude;
            break;
        case OP_ROW_DIV:
            if (b == 0) return kNone;
            break;
        case OP_ROW_MOD:
            if (b == 0 || truncateToInt32(b) == 0) return kNone;
            break;
        default:
            if (facts.maySetFlag) return kNone;
            break;
    }
    most = most * (1.0 + 1e-9) + 1e-6;
    return most <= kLargest ? most : kNone;
}

// The thresholds of the last text worked out are kept in the caches (thresholdText,
// thresholdLength, threshold), by the offset of each operator in it (NaN at offsets where none
// begins, or where it was not worked out).

// A chain of steps of priority 2 that steps of priority 1 join to runs of the same (segments):
// pass 2 makes the steps of each segment from left to right, on its first operand, and pass 1
// then joins the segments' values from left to right. The segments after the first begin with a
// literal operand, so their values are bounded from the text forward; what pass 1 and the texts
// of those segments allow gives the limit on the first segment's value, from which its own steps
// are worked back as in a chain of one priority. Gives the threshold before the first step.
double workOutSegments(FlagBoundState& c, const char* t, std::int32_t n, const ChainStep* steps,
                       std::int32_t count) {
    constexpr double kNoLimit = kInfinity;
    // The steps of priority 1, from the second segment's on.
    std::int32_t joins[EXPR_TEXT_SIZE];
    std::int32_t joinCount = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        if (g_operatorTable.rows[steps[k].row].priority == 1) joins[joinCount++] = k;
    }
    const auto priorityOf = [&](std::int32_t k) {
        return g_operatorTable.rows[steps[k].row].priority;
    };
    // Each later segment forward: its value's bound, the length its text has once pass 2 is
    // done, and the limit on the first segment's value that its steps' texts allow.
    double* bound = c.segmentBound;
    std::int32_t* length = c.segmentLength;
    double firstLimit = kNoLimit;
    std::int32_t before = 0;      // the bytes between the first segment's value and this segment
    bool previousWritten = true;  // the segment before ends in a number text
    for (std::int32_t j = 0; j < joinCount; ++j) {
        const ChainStep& join = steps[joins[j]];
        const std::int32_t name = g_operatorIndex.nameLength[join.row];
        const std::int32_t last = j + 1 < joinCount ? joins[j + 1] : count;
        double m = std::fabs(join.operand);
        if (!(m <= kLargest)) return kNone;
        const bool written = last > joins[j] + 1;
        if (written) {
            // Its first step takes as its left operand what follows the join's name: no name may
            // end in the operand, and the name itself must end where it stands, which it does
            // after a number text, or after a byte below 0x80.
            for (std::int32_t p = join.at + name; p < join.end; ++p) {
                if (g_operatorIndex.endsName[static_cast<unsigned char>(t[p])]) return kNone;
            }
            if (!previousWritten && static_cast<unsigned char>(t[join.at - 1]) >= 0x80)
                return kNone;
            double most = m;
            for (std::int32_t k = joins[j] + 1; k < last; ++k) {
                m = boundAfter(steps[k].row, m, steps[k].operand);
                if (m < 0) return kNone;
                most = std::fmax(most, m);
            }
            // While its steps are made: the first segment's value, the bytes before this one,
            // the join, its running value and the raw text after its first step.
            const std::int32_t others =
                before + name + longestText(most) + (n - steps[joins[j] + 1].end);
            firstLimit = std::fmin(firstLimit, fittingMagnitude(others));
        }
        bound[j] = m;
        length[j] = written ? longestText(m) : join.end - join.at - name;
        before += name + length[j];
        previousWritten = written;
    }
    // Pass 1 backward: the threshold on the first segment's value before the first join.
    double after = kNoLimit;
    std::int32_t rest = 0;
    for (std::int32_t j = joinCount - 1; j >= 0; --j) {
        const double limit =
            after < 0 ? kNone : std::fmin(after, std::fmin(kLargest, fittingMagnitude(rest)));
        after = limit < 0 ? kNone : thresholdBefore(steps[joins[j]].row, bound[j], limit);
        rest += g_operatorIndex.nameLength[steps[joins[j]].row] + length[j];
    }
    after = std::fmin(after, firstLimit);
    // The first segment backward, as a chain of one priority.
    for (std::int32_t k = joins[0] - 1; k >= 0; --k) {
        if (priorityOf(k) != 2) return kNone;
        const double limit =
            after < 0 ? kNone
                      : std::fmin(after, std::fmin(kLargest, fittingMagnitude(n - steps[k].end)));
        after = limit < 0 ? kNone : thresholdBefore(steps[k].row, steps[k].operand, limit);
        c.threshold[steps[k].at] = after;
    }
    return after;
}

// Works out and keeps the thresholds of `t`, which begins with an operator; gives the first.
double workOutThresholds(FlagBoundState& c, PrimitiveCaches& primitives, const char* t,
                         std::int32_t n) {
    if (n <= 0 || n > FLAT_TEXT_CAPACITY) return kNone;  // no piece of a text is longer
    ChainStep* steps = c.steps;
    std::int32_t count = 0;
    for (std::int32_t p = 0; p < n;) {
        const std::int32_t row = matchOperatorAtIn(t, n, p);
        if (!isChainRow(row)) return kNone;
        const std::int32_t operand = p + g_operatorIndex.nameLength[row];
        const std::int32_t end = nextNameIn(t, n, operand);
        steps[count++] = {p, row, end, readOperandSpanCached(primitives, t + operand, t + end)};
        p = end;
    }
    std::memcpy(c.thresholdText, t, static_cast<std::size_t>(n));
    c.thresholdLength = n;
    for (std::int32_t k = 0; k < n; ++k) c.threshold[k] = std::numeric_limits<double>::quiet_NaN();
    // Steps of priorities 2 and 1 after a first step of priority 2: segments joined by pass 1.
    bool joined = g_operatorTable.rows[steps[0].row].priority == 2;
    bool anyJoin = false;
    for (std::int32_t k = 0; k < count && joined; ++k) {
        const std::int32_t priority = g_operatorTable.rows[steps[k].row].priority;
        joined = priority == 1 || priority == 2;
        anyJoin = anyJoin || priority == 1;
    }
    if (joined && anyJoin) return workOutSegments(c, t, n, steps, count);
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
        c.threshold[step.at] = after;
    }
    return after;
}

// The threshold of the running value before `t`, the text after a chain's first operand.
double thresholdOf(FlagBoundState& c, PrimitiveCaches& primitives, const char* t, std::int32_t n) {
    const std::int32_t offset = c.thresholdLength - n;
    if (offset >= 0 && std::memcmp(c.thresholdText + offset, t, static_cast<std::size_t>(n)) == 0 &&
        !std::isnan(c.threshold[offset])) {
        return c.threshold[offset];
    }
    return workOutThresholds(c, primitives, t, n);
}

}  // namespace

bool chainLeavesFlagClear(FlagBoundState& c, PrimitiveCaches& primitives, const char* s,
                          std::int32_t len) {
    // Each step's text begins with the running value's number text, which must answer as the
    // operands did: digits and the point begin no name (the next operator is found where it
    // stood) and end none (the step looks back from the number text for a name's end). A sign at
    // the start has a "0" written before it, which is no chain of one priority.
    if (g_operatorIndex.digitEndsName || g_operatorIndex.digitMask != 0) return false;
    if (len == 0 || s[0] == '?') return false;
    const std::int32_t first = nextNameIn(s, len, 0);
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
    const double threshold =
        first == len ? kLargest : thresholdOf(c, primitives, s + first, len - first);
    if (threshold < 0) return false;
    // No sign is read here: the text begins with no '?', and a '-' would have ended the operand.
    const double magnitude = std::fabs(readOperandSpanCached(primitives, s, s + first));
    return magnitude <= kLargest && magnitude <= threshold;
}

bool pieceLeavesFlagClear(FlagBoundState& c, PrimitiveCaches& primitives, const char* s,
                          std::int32_t len) {
    if (chainLeavesFlagClear(c, primitives, s, len)) return true;
    // The first name: before it no byte begins one, and no sign has "0" written before it. The
    // function's value is finite: its number text is digits, the point and '?', which begin none.
    if (len == 0 || s[0] == '?' || g_operatorIndex.digitMask != 0 ||
        g_operatorIndex.priorityMask[static_cast<unsigned char>('?')] != 0) {
        return false;
    }
    std::int32_t at = 0;
    while (at < len && g_operatorIndex.priorityMask[static_cast<unsigned char>(s[at])] == 0) ++at;
    const std::int32_t row = matchOperatorAtIn(s, len, at);
    if (!isBoundedFunction(row)) return false;
    // The byte after the name is taken for its bracket; with no "(" from there on its list runs
    // to the end, one argument, evaluated on its own, and the function's value is written in
    // place of the name and the list: at most 18 bytes ("?2147483648.000000").
    const std::int32_t open = at + g_operatorIndex.nameLength[row];
    if (open < len && std::memchr(s + open, '(', static_cast<std::size_t>(len - open)) != nullptr) {
        return false;
    }
    const std::int32_t argument = std::min(len, open + 1);
    if (argument < len && !chainLeavesFlagClear(c, primitives, s + argument, len - argument))
        return false;
    if (at + 18 > FLAT_TEXT_CAPACITY) return false;
    // What remains holds no name (digits, the point and '?' begin none): it is read. With no
    // exponent letter (e and d begin names) and few digits, whatever the number text after the
    // bytes, that is a finite value.
    std::int32_t digits = 0;
    for (std::int32_t p = 0; p < at; ++p) {
        if (s[p] == 'E' || s[p] == 'D') return false;
        if (s[p] >= '0' && s[p] <= '9') ++digits;
    }
    return digits <= 290;
}

namespace {

// A piece whose value is not used is evaluated for the flag alone: not at all where a bound
// proves that it leaves the flag clear. The proof reads the piece as far as it can be a chain;
// in an evaluation where it almost never holds, it stops being tried.
bool unusedPieceLeavesFlagClear(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    FlagBoundState& state = *f.c.flagBound;
    if (!f.c.layers.flagBound || (state.proofsTried >= PROOFS_ALWAYS_TRIED &&
                                  state.proofsHeld * PROOF_HELD_ONE_IN < state.proofsTried)) {
        return false;
    }
    ++state.proofsTried;
    if (!pieceLeavesFlagClear(state, f.c.core.primitives, f.text.chars + begin, end - begin))
        return false;
    ++state.proofsHeld;
    return true;
}

}  // namespace

void registerFlagBound(AcceleratorHooks& hooks) {
    hooks.unusedPieceLeavesFlagClear = unusedPieceLeavesFlagClear;
    hooks.provesFlagClear = [](EngineContext& c, const char* s, std::int32_t len) {
        return c.layers.flagBound && pieceLeavesFlagClear(*c.flagBound, c.core.primitives, s, len);
    };
    addOutermostBegins(hooks, [](EngineContext& c) {
        c.flagBound->proofsTried = 0;
        c.flagBound->proofsHeld = 0;
    });
}
