// What each row of the operator table computes: the one place where the literal engine states an
// operator's or a function's value and the points where that value does not exist.
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/evaluate_formula.h"
#include "engine/literal/literal_rules.h"
#include "engine/maths_functions.h"
#include "engine/numeric_conversions.h"
#include "engine/operator_tables.h"

namespace literal {
namespace {

constexpr double ANGLE_PI = 3.1415926;  // the angle conversions' own value, not full pi

void noValueIf(Context& context, bool condition) {
    if (condition) markNoValue(context, NoValueCause::COMPUTATION);
}

}  // namespace

double computeBinary(Context& context, std::int32_t row, double a, double b) {
    switch (row) {
        case OP_ROW_PLUS:  // "+": a + b
            return a + b;
        case OP_ROW_MINUS:  // "-": a - b
            return a - b;
        case OP_ROW_TIMES:  // "*": a * b
            return a * b;
        case OP_ROW_DIVIDE:  // "/": a / b in floating point; no value where b = 0
            noValueIf(context, b == 0);
            return a / b;
        case OP_ROW_POWER:  // "^": pow(a, b)
            return mathPow(a, b);
        case OP_ROW_DIV:  // "div": truncateToInt32(a / b); no value where b = 0
            noValueIf(context, b == 0);
            return truncateToInt32(a / b);
        case OP_ROW_MOD: {  // "mod": truncated a rem truncated b, sign of a; none where b = 0
            noValueIf(context, b == 0);
            const std::int32_t divisor = truncateToInt32(b);
            // A divisor that truncates to 0 (0 < |b| < 1) leaves no remainder either: we
            // take the point as without value and write 0, as for b = 0.
            if (divisor == 0) {
                markNoValue(context, NoValueCause::COMPUTATION);
                return 0.0;
            }
            // -2147483648 mod -1 is taken in 64 bits, so it gives its exact remainder, 0.
            return static_cast<double>(std::int64_t{truncateToInt32(a)} % divisor);
        }
        case OP_ROW_EQUAL:  // "==": 1 if a = b, else 0
            return a == b ? 1.0 : 0.0;
        case OP_ROW_AND:  // "&&": 1 if a and b are both not 0, else 0
            return a != 0 && b != 0 ? 1.0 : 0.0;
        case OP_ROW_OR:  // "||": 0 if a and b are both 0, else 1
            return a == 0 && b == 0 ? 0.0 : 1.0;
        case OP_ROW_NOT_EQUAL:  // "!=": 1 if a differs from b, else 0
            return a != b ? 1.0 : 0.0;
        default:  // no other row is a binary operator
            return 0.0;
    }
}

double computeFunction(Context& context, std::int32_t row, double v) {
    switch (row) {
        case OP_ROW_COS:  // "cos": cos v
            return mathCos(v);
        case OP_ROW_SIN:  // "sin": sin v
            return mathSin(v);
        case OP_ROW_ARCCOS:  // "arccos": acos v; no value outside [-1, 1]
            noValueIf(context, v > 1 || v < -1);
            return mathAcos(v);
        case OP_ROW_ARCSIN:  // "arcsin": asin v; no value outside [-1, 1]
            noValueIf(context, v > 1 || v < -1);
            return mathAsin(v);
        case OP_ROW_ROUND:  // "round": roundToInt(v)
            return roundToInt(v);
        case OP_ROW_ABS:  // "abs": v if v > 0, else -v
            return v > 0 ? v : -v;
        case OP_ROW_TG:  // "tg": sin v / cos v; no value where cos v = 0
            noValueIf(context, mathCos(v) == 0);
            return mathSin(v) / mathCos(v);
        case OP_ROW_CTG:  // "ctg": cos v / sin v; no value where sin v = 0
            noValueIf(context, mathSin(v) == 0);
            return mathCos(v) / mathSin(v);
        case OP_ROW_ARCTG:  // "arctg": atan v
            return mathAtan(v);
        case OP_ROW_ARCCTG:  // "arcctg": atan(1 / v), so v = 0 gives pi/2
            return mathAtan(1 / v);
        case OP_ROW_NOT:  // "~": truncateToInt32(v + 1) remainder 2, sign of the dividend
            return truncateToInt32(v + 1) % 2;
        case OP_ROW_EXP:  // "exp": e to the power v
            return mathExp(v);
        case OP_ROW_LN:  // "ln": natural logarithm; no value where v <= 0
            noValueIf(context, v <= 0);
            return mathLog(v);
        case OP_ROW_FACTORIAL: {  // "!": factorial of the magnitude of truncateToInt32(v)
            const std::int32_t whole = truncateToInt32(v);
            // -2147483648 has no 32-bit magnitude; it gives 0, the value of every n from 34 on.
            if (whole == std::numeric_limits<std::int32_t>::min()) return 0.0;
            return factorial(whole < 0 ? -whole : whole);
        }
        case OP_ROW_RAD:  // "rad": v * 180 / 3.1415926 (radians to degrees)
            return v * 180 / ANGLE_PI;
        case OP_ROW_DEG:  // "deg": v * 3.1415926 / 180 (degrees to radians)
            return v * ANGLE_PI / 180;
        default:  // no other row is a function
            return 0.0;
    }
}

}  // namespace literal
