// The flag of a chain of operands, bounded instead of evaluated.
#include "engine/chain_flag_proof.h"

#include <cmath>
#include <cstdint>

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
    kEqual = 18,
    kAnd = 19,
    kOr = 20,
    kNotEqual = 21,
};

bool isChainRow(std::int32_t row) {
    return (row >= kPlus && row <= kDivide) || (row >= kEqual && row <= kNotEqual);
}

// A number operand: digits and points, none of which begins a name.
std::int32_t operandEnd(const char* s, std::int32_t len, std::int32_t from) {
    std::int32_t p = from;
    while (p < len && ((s[p] >= '0' && s[p] <= '9') || s[p] == '.') &&
           g_operatorIndex.priorityMask[static_cast<unsigned char>(s[p])] == 0) {
        ++p;
    }
    return p;
}

// At least the length of the number text of any value of magnitude at most `bound`: a sign, the
// digits before the point, the point and six decimals.
std::int32_t numberTextLengthBound(double bound) {
    if (bound < 1e15) {
        // Rounding to six decimals may carry into one more digit: 9.9999997 writes 10.000000.
        std::uint64_t whole = static_cast<std::uint64_t>(bound) + 1;
        std::int32_t digits = 1;
        while (whole >= 10) whole /= 10, ++digits;
        return 1 + digits + 7;
    }
    // Below 2^(e+1), a value has at most floor(e * log10 2) + 2 digits; 78913 / 2^18 is just
    // below log10 2.
    return 1 + ((std::ilogb(bound) * 78913) >> 18) + 2 + 7;
}

}  // namespace

bool chainLeavesFlagClear(const char* s, std::int32_t len) {
    // The steps' left operands are found by looking back for the end of a name: digits must end
    // none, or the operands would not be the runs read here.
    if (g_operatorIndex.digitEndsName) return false;
    std::int32_t end = operandEnd(s, len, 0);
    if (end == 0) return false;
    // Every running value is read back from its six-decimal text, which moves it by at most
    // 5e-7 (nothing at all for a whole value); each bound takes that in, with a relative margin
    // for the rounding of the bound itself.
    double bound = std::fabs(readOperandSpan(s, s + end));
    if (!(bound <= 1e300)) return false;
    std::int32_t priority = -1;
    while (end < len) {
        const std::int32_t row = matchOperatorAtIn(s, len, end);
        if (!isChainRow(row)) return false;
        const std::int32_t rowPriority = g_operatorTable.rows[row].priority;
        if (priority >= 0 && rowPriority != priority) return false;
        priority = rowPriority;
        const std::int32_t operand = end + g_operatorIndex.nameLength[row];
        end = operandEnd(s, len, operand);
        if (end == operand) return false;
        const double b = std::fabs(readOperandSpan(s + operand, s + end));
        switch (row) {
            case kPlus:
            case kMinus:
                bound += b;
                break;
            case kTimes:
                bound *= b;
                break;
            case kDivide:
                if (b == 0) return false;  // sets the flag
                bound /= b;
                break;
            default:
                bound = 1.0;  // a comparison or a logical operator gives 0 or 1
                break;
        }
        bound = bound * (1.0 + 1e-12) + 1e-6;
        if (!(bound <= 1e300)) return false;
        // The running value's text stands in place of the chain so far, before the rest.
        if (numberTextLengthBound(bound) + (len - end) > FLAT_TEXT_CAPACITY) return false;
    }
    return true;
}
