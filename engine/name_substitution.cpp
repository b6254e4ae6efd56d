// Replacement of the standalone constant names and variable names by number texts.
#include "engine/name_substitution.h"

#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/number_text.h"
#include "engine/operator_index.h"
#include "engine/operator_tables.h"

char g_varName[1024];
char g_varValueText[1024];

namespace {

constexpr std::int32_t kTextCapacity = EXPR_TEXT_SIZE - 1;

std::int32_t lengthOf(const ExprText& text) {
    return static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity));
}

bool standsAt(const char* s, std::int32_t len, std::int32_t p, const char* name, std::int32_t n) {
    return n <= len - p && std::memcmp(s + p, name, static_cast<std::size_t>(n)) == 0;
}

// An occurrence is standalone when an operator name, a bracket or the text's edge is on each side.
bool isStandalone(const char* s, std::int32_t len, std::int32_t p, std::int32_t n) {
    const bool left = p == 0 || matchOperatorEndingAtIn(s, len, p - 1) != -1 || s[p - 1] == '(';
    const bool right = p + n == len || matchOperatorAtIn(s, len, p + n) != -1 || s[p + n] == ')';
    return left && right;
}

// Replaces the n characters at p by `piece`, or, when the result would pass the capacity, leaves
// the text alone and marks the point as having no value.
bool replaceAt(ExprText& text, std::int32_t& len, std::int32_t p, std::int32_t n,
               const char* piece) {
    const std::int32_t k = static_cast<std::int32_t>(std::strlen(piece));
    if (len - n + k > kTextCapacity) {
        g_pointFailed = 1;
        return false;
    }
    char* s = text.chars;
    std::memmove(s + p + k, s + p + n, static_cast<std::size_t>(len - p - n + 1));
    std::memcpy(s + p, piece, static_cast<std::size_t>(k));
    len += k - n;
    return true;
}

// The constant walk over [from, end); `end` follows the replacements. A replacement at p leaves
// every earlier occurrence as it was (a number text holds no letter, so no name that reaches into
// it can match), which makes going on at p the same as starting the walk again at 0.
// Returns false when a replacement did not fit.
bool substituteConstantsIn(ExprText& text, std::int32_t from, std::int32_t& end) {
    std::int32_t len = lengthOf(text);
    for (std::int32_t p = from; p < end && p < len;) {
        bool replaced = false;
        const OperatorIndex& index = g_operatorIndex;
        if (!index.constantFirstByte[static_cast<unsigned char>(text.chars[p])]) {
            ++p;
            continue;
        }
        for (int k = 0; k < index.constantCount && !replaced; ++k) {
            const int slot = index.constantSlots[k];
            const char* name = g_constantTable.names[slot];
            const std::int32_t n = static_cast<std::int32_t>(strnlen(name, kTextCapacity));
            if (!standsAt(text.chars, len, p, name, n) || !isStandalone(text.chars, len, p, n)) {
                continue;
            }
            char number[330];
            formatNumberText(g_constantTable.values[slot], number, sizeof number);
            const std::int32_t before = len;
            if (!replaceAt(text, len, p, n, number)) return false;
            end += len - before;
            replaced = true;
        }
        if (!replaced) ++p;
    }
    return true;
}

}  // namespace

void substituteConstants(ExprText& text) {
    std::int32_t end = lengthOf(text);
    substituteConstantsIn(text, 0, end);
}

void substituteVariable(ExprText& text) {
    const std::int32_t n = static_cast<std::int32_t>(strnlen(g_varName, kTextCapacity));
    if (n == 0) return;
    char group[EXPR_TEXT_SIZE + 2];
    const std::int32_t k = static_cast<std::int32_t>(strnlen(g_varValueText, kTextCapacity));
    group[0] = '(';
    std::memcpy(group + 1, g_varValueText, static_cast<std::size_t>(k));
    group[k + 1] = ')';
    group[k + 2] = 0;
    std::int32_t len = lengthOf(text);
    for (std::int32_t p = 0; p < len;) {
        if (!standsAt(text.chars, len, p, g_varName, n) || !isStandalone(text.chars, len, p, n)) {
            ++p;
            continue;
        }
        if (!replaceAt(text, len, p, n, group)) return;
        // Constants inside the inserted group; nothing outside it can have become standalone.
        std::int32_t end = p + k + 2;
        if (!substituteConstantsIn(text, p, end)) return;
        len = lengthOf(text);
        // The inserted value text is not searched again: a value text holding the variable name
        // («x», «2*x») would otherwise be replaced within itself without end.
        p = end;
    }
}

void substituteNames(ExprText& text) {
    removeBlanks(text);
    substituteConstants(text);
    substituteVariable(text);
    removeBlanks(text);  // the value text may hold blanks
}
