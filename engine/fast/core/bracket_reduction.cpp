// Evaluation of a formula text with bracket groups: innermost first, then the rest.
#include "engine/fast/core/bracket_reduction.h"

#include <algorithm>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/fast/core/primitive_caches.h"
#include "engine/number_text.h"
#include "engine/operator_index.h"

namespace {

constexpr std::int32_t kTextCapacity = EXPR_TEXT_SIZE - 1;

bool bracketsBalance(const char* s, std::int32_t len) {
    std::int32_t depth = 0;
    for (std::int32_t i = 0; i < len && depth >= 0; ++i) {
        if (s[i] == '(') ++depth;
        if (s[i] == ')') --depth;
    }
    return depth == 0;
}

// The leftmost innermost group: the last '(' before the first ')'. Nothing before `from` holds a
// ')', so the scan starts there and looks back for the '(' only when none stands after it.
bool findGroup(const char* s, std::int32_t len, std::int32_t from, std::int32_t& open,
               std::int32_t& close) {
    open = -1;
    std::int32_t q = from;
    while (q < len && s[q] != ')') {
        if (s[q] == '(') open = q;
        ++q;
    }
    if (q >= len) return false;
    for (std::int32_t p = from - 1; open < 0 && p >= 0; --p) {
        if (s[p] == '(') open = p;
    }
    close = q;
    return open >= 0;
}

// Replaces one group (with its function name, if any) by the number text of its value; returns
// the index where the replacement begins, or -1 when the result would not fit.
std::int32_t reduceGroup(EngineContext& c, ExprText& text, std::int32_t& len, std::int32_t open,
                         std::int32_t close) {
    if (c.matcherLog != nullptr) c.matcherLog->asked(true, text.chars, len, open - 1);
    const std::int32_t row = matchOperatorEndingAtIn(text.chars, len, open - 1);
    const bool function = row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
    const std::int32_t begin = function ? open - g_operatorIndex.nameLength[row] : open;
    // A function group is evaluated with its name and brackets, a plain group by its inside.
    const std::int32_t pieceBegin = function ? begin : open + 1;
    const std::int32_t pieceEnd = function ? close + 1 : close;
    ExprText piece;
    text.extractText(piece.chars, pieceBegin, pieceEnd - pieceBegin);
    const double value = evaluateFlat(c, piece);
    char number[330];
    const std::int32_t k = formatNumberTextCached(c.core.primitives, value, number, sizeof number);
    const std::int32_t removed = close + 1 - begin;
    if (len - removed + k > kTextCapacity) return -1;
    std::memmove(text.chars + begin + k, text.chars + close + 1,
                 static_cast<std::size_t>(len - close));
    std::memcpy(text.chars + begin, number, static_cast<std::size_t>(k));
    len += k - removed;
    return begin;
}

}  // namespace

double reduceBrackets(EngineContext& c, ExprText& text) {
    forgetErrorTextLength(c.core.primitives);
    std::int32_t len = static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity));
    text.chars[len] = 0;
    if (!bracketsBalance(text.chars, len)) {
        static constexpr auto kMessage = cp1251(u8"Не соответсвие скобок\n");
        appendErrorMessageCached(c.core.primitives, kMessage.c_str());
        return 0.0;
    }
    // Each replacement keeps the brackets balanced, so the check of every deeper level of the
    // repetition passes; the levels are made one after the other instead of nested.
    std::int32_t groups = 0;
    std::int32_t from = 0;
    std::int32_t open = 0;
    std::int32_t close = 0;
    while (findGroup(text.chars, len, from, open, close)) {
        from = reduceGroup(c, text, len, open, close);
        if (from < 0) {
            // The group's value does not fit where the group stood: the point has no value, and
            // the reduction stops with the text as it is.
            g_pointFailed = 1;
            return 0.0;
        }
        ++groups;
    }
    // Every level ends with its own evaluation of the final text, each on what the one before
    // left: g groups, g + 1 evaluations.
    double value = 0.0;
    for (std::int32_t t = 0; t <= groups; ++t) value = evaluateFlat(c, text);
    return value;
}
