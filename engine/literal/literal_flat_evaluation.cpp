// Flat evaluation: a text without bracket groups (but for a function's argument list) evaluated
// one operator or function at a time, each result written back into the text as its number text.
#include <cmath>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/literal_rules.h"
#include "engine/operator_tables.h"

namespace literal {
namespace {

// The state of one call of evaluateFlat: the evaluation's context, its text, its function-error
// flag, and whether a rewrite did not fit (which ends the call's passes at once: the text can no
// longer follow the steps, and the point already has no value).
struct FlatCall {
    Context& context;
    ExprText& text;
    bool functionError = false;
    bool full = false;
};

// Binary step at i: the left operand runs back to the nearest name ending at i-1 .. 1 (else to
// index 0), the right one up to the nearest name beginning from i+n on (else to the end); both
// and the operator are replaced by the number text of the result.
void binaryStep(FlatCall& call, std::int32_t i, std::int32_t row) {
    Context& context = call.context;
    ExprText& text = call.text;
    const std::int32_t len = textLength(text);
    const std::int32_t n = nameLength(row);
    std::int32_t left = 0;
    for (std::int32_t j = i - 1; j >= 1; --j) {
        if (operatorEndingAt(context, text, j) != -1) {
            left = j + 1;
            break;
        }
    }
    std::int32_t right = len;
    for (std::int32_t k = i + n; k < len; ++k) {
        if (operatorAt(context, text, k) != -1) {
            right = k;
            break;
        }
    }
    char leftText[EXPR_TEXT_SIZE];
    char rightText[EXPR_TEXT_SIZE];
    text.extractText(leftText, left, i - left);
    text.extractText(rightText, i + n, right - i - n);
    const double a = readOperand(leftText);
    const double b = readOperand(rightText);
    const double value = computeBinary(context, row, a, b);
    const std::int32_t written = replaceByNumber(context, text, left, right, value);
    if (written < 0) call.full = true;
    if (context.observer != nullptr) {
        context.observer->binaryStep(
            {row, leftText, a, rightText, b, value, rewriteOf(text, left, written)});
    }
}

// Function step at i: the byte after the name is taken for its "(", the matching ")" ends the
// list (else the text's end); every ","-separated argument is evaluated, the count checked, and
// unless the call's function-error flag is set, name and list become the value's number text.
// Returns whether the step was applied.
bool applyFunctionStep(FlatCall& call, std::int32_t i, std::int32_t row) {
    Context& context = call.context;
    ExprText& text = call.text;
    const std::int32_t len = textLength(text);
    const std::int32_t s = i + nameLength(row);
    std::int32_t e = len;
    std::int32_t depth = 0;
    for (std::int32_t k = s; k < len; ++k) {
        if (text.chars[k] == '(') --depth;
        if (text.chars[k] == ')') {
            if (depth == -1) {
                e = k;
                break;
            }
            ++depth;
        }
    }
    const std::int32_t end = e < len ? e + 1 : len;
    if (context.observer != nullptr) context.observer->functionBegun(row, text, i, end);
    // The list from s+1 to e-1, split at every ",": each piece, empty or not, is an argument.
    std::int32_t count = 0;
    double first = 0.0;
    for (std::int32_t p = s + 1;;) {
        std::int32_t q = p;
        while (q < e && text.chars[q] != ',') ++q;
        ExprText argument;
        text.extractText(argument.chars, p, q > p ? q - p : 0);
        const double value = evaluateFlat(context, argument);
        if (count++ == 0) first = value;
        if (q >= e) break;
        p = q + 1;
    }
    if (count != g_operatorTable.rows[row].kind - 1) {
        call.functionError = true;
        static constexpr auto MESSAGE = cp1251(u8"Неправильное кол-во аргументов в функции ");
        appendMessage(context, MESSAGE.c_str(), g_operatorTable.rows[row].name, "\n");
    }
    if (call.functionError) {
        if (context.observer != nullptr) {
            context.observer->functionStep({row, count, first, false, 0.0, {text, i, i, true}});
        }
        return false;
    }
    const double value = computeFunction(context, row, first);
    const std::int32_t written = replaceByNumber(context, text, i, end, value);
    if (written < 0) call.full = true;
    if (context.observer != nullptr) {
        context.observer->functionStep(
            {row, count, first, true, value, rewriteOf(text, i, written)});
    }
    return true;
}

}  // namespace

// evaluateFlat: a leading "-" becomes "0-" and a leading "?" "0+?"; then the passes for
// priorities 3, 2, 1 each scan from index 0, stepping at every name of their priority; at the
// end a leading "?" reads as "-" and the whole text is read by the operand reading rule.
double evaluateFlat(Context& context, ExprText& text) {
    text.chars[TEXT_CAPACITY] = 0;
    FlatCall call{context, text};
    if (context.observer != nullptr) context.observer->flatBegun(text);
    const char* sign = text.chars[0] == '-' ? "0" : text.chars[0] == '?' ? "0+" : "";
    if (sign[0] != 0 && !text.insertText(sign, 0)) call.full = true;
    if (call.full) markNoValue(context, NoValueCause::TEXT_FULL);
    if (sign[0] != 0 && context.observer != nullptr) {
        context.observer->signRead(rewriteOf(text, 0, call.full ? -1 : sign[1] == 0 ? 1 : 2));
    }
    for (std::int32_t priority = 3; priority >= 1 && !call.full; --priority) {
        std::int32_t len = textLength(text);
        for (std::int32_t i = 0; i < len && !call.full;) {
            const std::int32_t row = operatorAt(context, text, i);
            if (row < 0 || g_operatorTable.rows[row].priority != priority) {
                ++i;
                continue;
            }
            if (isFunction(row)) {
                // Applied: the scan goes on at index 1; skipped: after the name's first byte.
                i = applyFunctionStep(call, i, row) ? 1 : i + 1;
            } else {
                binaryStep(call, i, row);
                // A function name now at index 0 steps at once, whatever the pass.
                const std::int32_t front = operatorAt(context, text, 0);
                if (!call.full && isFunction(front)) applyFunctionStep(call, 0, front);
                i = 1;
            }
            len = textLength(text);  // the length is taken afresh after every step
        }
    }
    if (text.chars[0] == '?') text.chars[0] = '-';
    const double value = readOperand(text.chars);
    if (!std::isfinite(value))
        markNoValue(context, NoValueCause::NOT_FINITE);  // beyond the doubles
    if (context.observer != nullptr) context.observer->flatEnded(text, value);
    return value;
}

double evaluateFlat(ExprText& text) {
    Context context;
    return evaluateFlat(context, text);
}

}  // namespace literal
