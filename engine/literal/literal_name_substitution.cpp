// Name substitution: standalone constant names replaced by their values' number texts, and
// standalone variable names by the variable's value text in brackets.
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/literal_rules.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"

namespace literal {
namespace {

// Standalone test: `name` stands at p with, on its left, the text's start, an operator name
// ending at p-1 or a "("; and on its right, the text's end, an operator name beginning at p+n or
// a ")".
bool standsAloneAt(Context& context, const ExprText& text, std::int32_t len, std::int32_t p,
                   const char* name) {
    const std::int32_t n = static_cast<std::int32_t>(std::strlen(name));
    if (n > len - p || std::memcmp(text.chars + p, name, n) != 0) return false;
    const bool left =
        p == 0 || operatorEndingAt(context, text, p - 1) != -1 || text.chars[p - 1] == '(';
    const bool right =
        p + n == len || operatorAt(context, text, p + n) != -1 || text.chars[p + n] == ')';
    return left && right;
}

// The constant walk over [from, end): at each index, slots 49 down to 0; the first standalone
// name is replaced by its value's number text and the walk starts again at `from`; `end` follows
// the replacements. Returns false when a replacement did not fit (the text then stays as it is
// and the point has no value).
bool replaceConstants(Context& context, ExprText& text, std::int32_t from, std::int32_t& end) {
    std::int32_t len = textLength(text);
    for (std::int32_t p = from; p < end && p < len; ++p) {
        for (std::int32_t slot = CONSTANT_SLOTS - 1; slot >= 0; --slot) {
            const char* name = g_constantTable.names[slot];
            if (name[0] == 0 || !standsAloneAt(context, text, len, p, name)) continue;
            const std::int32_t n = static_cast<std::int32_t>(std::strlen(name));
            if (replaceByNumber(context, text, p, p + n, g_constantTable.values[slot]) < 0) {
                return false;
            }
            end += textLength(text) - len;
            len = textLength(text);
            p = from - 1;  // the walk starts again
            break;
        }
    }
    return true;
}

}  // namespace

void substituteConstants(Context& context, ExprText& text) {
    text.chars[TEXT_CAPACITY] = 0;
    std::int32_t end = textLength(text);
    replaceConstants(context, text, 0, end);
}

// The variable walk: each standalone g_varName becomes "(", g_varValueText, ")", and the
// constants are replaced again.
void substituteVariable(Context& context, ExprText& text) {
    text.chars[TEXT_CAPACITY] = 0;
    const std::int32_t n = static_cast<std::int32_t>(strnlen(g_varName, TEXT_CAPACITY));
    if (n == 0) return;
    const std::int32_t value = static_cast<std::int32_t>(strnlen(g_varValueText, TEXT_CAPACITY));
    char group[EXPR_TEXT_SIZE + 2] = "(";
    std::memcpy(group + 1, g_varValueText, value);
    group[value + 1] = ')';
    group[value + 2] = 0;
    const std::int32_t k = value + 2;
    for (std::int32_t p = 0; p < textLength(text); ++p) {
        if (!standsAloneAt(context, text, textLength(text), p, g_varName)) continue;
        // A replacement past the capacity is refused: the walk ends there and the point has no
        // value, so nothing is written beyond the text.
        if (textLength(text) - n + k > TEXT_CAPACITY) {
            markNoValue(context, NoValueCause::TEXT_FULL);
            return;
        }
        text.deleteText(p + 1, n);
        text.insertText(group, p);
        // The constants inside the inserted group: before it and after it, nothing can have
        // become standalone (a "(" follows the one, a ")" precedes the other). We replace them
        // only there, so that the walk behaves the same when an earlier replacement did not fit
        // and left a standalone constant outside.
        std::int32_t end = p + k;
        if (!replaceConstants(context, text, p, end)) return;
        // The walk goes on after the inserted group instead of at index 0, so that a value text
        // holding the variable name («x», «2*x») is not replaced within itself without end. For
        // every other value text it is the same walk.
        p = end - 1;
    }
}

}  // namespace literal
