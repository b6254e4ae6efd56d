// Bracket reduction: the innermost, leftmost group replaced by its value, one group per level,
// every level a call of its own that ends with the flat evaluation of the text it leaves.
#include "engine/cp1251_literal.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/literal_rules.h"

namespace literal {
namespace {

// Balance check: scanning from index 0, "(" adds 1 and ")" takes 1, stopping below 0; the
// brackets balance when the count ends at 0.
bool bracketsBalance(const ExprText& text) {
    std::int32_t depth = 0;
    const std::int32_t len = textLength(text);
    for (std::int32_t i = 0; i < len && depth >= 0; ++i) {
        if (text.chars[i] == '(') ++depth;
        if (text.chars[i] == ')') --depth;
    }
    return depth == 0;
}

// One level: the balance check, then at the first ")" (q) with the last "(" before it (p), the
// group, together with the function name that ends at p-1 if there is one, is replaced by the
// number text of its flat value, and the next level reduces the rewritten text; when no group is
// left the text itself is evaluated flat. Returns false when a group's value did not fit where
// the group stood, which ends every level at once with the value 0.
bool reduceLevel(Context& context, ExprText& text, double& value) {
    value = 0.0;
    if (!bracketsBalance(text)) {
        static constexpr auto MESSAGE = cp1251(u8"Не соответсвие скобок\n");
        appendMessage(context, MESSAGE.c_str());
        return true;
    }
    std::int32_t p = -1;
    std::int32_t len = textLength(text);
    for (std::int32_t q = 0; q < len; ++q) {
        if (text.chars[q] == '(') p = q;
        if (text.chars[q] != ')') continue;
        const std::int32_t row = operatorEndingAt(context, text, p - 1);
        // A function group is evaluated with its name and brackets, a plain group by its inside.
        ExprText piece;
        const std::int32_t begin = isFunction(row) ? p - nameLength(row) : p;
        if (isFunction(row)) {
            text.extractText(piece.chars, begin, q + 1 - begin);
        } else {
            text.extractText(piece.chars, p + 1, q - p - 1);
        }
        if (context.observer != nullptr)
            context.observer->groupTaken(text, begin, q + 1, isFunction(row));
        const double groupValue = evaluateFlat(context, piece);
        const std::int32_t written = replaceByNumber(context, text, begin, q + 1, groupValue);
        if (context.observer != nullptr) {
            context.observer->groupSpliced(groupValue, rewriteOf(text, begin, written));
        }
        if (written < 0) return false;
        double unused = 0.0;
        if (!reduceLevel(context, text, unused)) return false;
        // The text holds no bracket any more: the scan goes on to its end and finds nothing.
        len = textLength(text);
    }
    value = evaluateFlat(context, text);
    return true;
}

}  // namespace

// reduceBrackets: the first level of the reduction; its value is the formula's.
double reduceBrackets(Context& context, ExprText& text) {
    text.chars[TEXT_CAPACITY] = 0;
    double value = 0.0;
    if (!reduceLevel(context, text, value)) return 0.0;
    return value;
}

double reduceBrackets(ExprText& text) {
    Context context;
    return reduceBrackets(context, text);
}

}  // namespace literal
