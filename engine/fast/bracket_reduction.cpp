// Layer "final fixed point" (g_engineLayers.finalFixedPoint), in evaluateRepeatedly.
// Replaces: the evaluations of the final text after the first one that leaves its text as it
//   found it (a text with g groups is evaluated g + 1 times in a row).
// Same outcome because:
//   1. An evaluation that leaves its text unchanged is followed by evaluations of that same text,
//      each ending the same way: the same value, the flag already set if it sets it, and the same
//      messages, which are appended again from their log (or not at all once none fits).
//   2. A text with no name and no leading sign is only read; "-" and the "%f" text of a positive
//      value is written back as it stands.
// Assumes of the vocabulary: nothing beyond the operator index (isInert asks it which bytes begin
//   a name).
// Covered by: EngineLayersOff.*/final_fixed_point_off,
//   EngineLiteralEquivalence.RepeatedFinalTextWithMoreMessagesThanItsLog,
//   EngineBracketReduction.Outcomes.
//
// Evaluation of a formula text with bracket groups: innermost first, then the rest.
#include "engine/fast/bracket_reduction.h"

#include <algorithm>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_evaluation.h"
#include "engine/fast/primitive_caches.h"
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
std::int32_t reduceGroup(ExprText& text, std::int32_t& len, std::int32_t open, std::int32_t close) {
    const std::int32_t row = matchOperatorEndingAtIn(text.chars, len, open - 1);
    const bool function = row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
    const std::int32_t begin = function ? open - g_operatorIndex.nameLength[row] : open;
    // A function group is evaluated with its name and brackets, a plain group by its inside.
    const std::int32_t pieceBegin = function ? begin : open + 1;
    const std::int32_t pieceEnd = function ? close + 1 : close;
    ExprText piece;
    text.extractText(piece.chars, pieceBegin, pieceEnd - pieceBegin);
    const double value = evaluateFlat(piece);
    char number[330];
    const std::int32_t k = formatNumberTextCached(value, number, sizeof number);
    const std::int32_t removed = close + 1 - begin;
    if (len - removed + k > kTextCapacity) return -1;
    std::memmove(text.chars + begin + k, text.chars + close + 1,
                 static_cast<std::size_t>(len - close));
    std::memcpy(text.chars + begin, number, static_cast<std::size_t>(k));
    len += k - removed;
    return begin;
}

void replayMessages(const FlatMessageLog& log, std::int32_t times) {
    std::int32_t shortest = EXPR_TEXT_SIZE;
    for (std::int32_t m = 0; m < log.count; ++m) {
        shortest = std::min(shortest, argumentCountMessageLength(log.rows[m]));
    }
    for (std::int32_t t = 0; t < times && log.count > 0; ++t) {
        if (errorTextRoomCached() < shortest) return;  // every further message would be dropped
        for (std::int32_t m = 0; m < log.count; ++m) appendArgumentCountMessage(log.rows[m]);
    }
}

// A text in which no name begins and that starts with no sign: its evaluation makes no step and
// only reads it, leaving it as it is and appending nothing.
bool isInert(const ExprText& text) {
    if (text.chars[0] == '-' || text.chars[0] == '?') return false;
    for (const char* p = text.chars; *p != 0; ++p) {
        if (g_operatorIndex.priorityMask[static_cast<unsigned char>(*p)] != 0) return false;
    }
    return true;
}

// A "-" and then the "%f" text of a value above 0: the next evaluation subtracts the value from
// 0 and writes "-" and the same text back, so it ends as this one did. Costs one reading and one
// writing, instead of a whole evaluation, for every negative result.
bool isNegativeFixpoint(const ExprText& text, std::int32_t len) {
    if (text.chars[0] != '-' || len < 2) return false;
    for (std::int32_t i = 1; i < len; ++i) {
        const char c = text.chars[i];
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    // Not for zero: 0 - 0 is +0, whose text has no sign.
    const double magnitude = readOperandSpanCached(text.chars + 1, text.chars + len);
    if (!(magnitude > 0)) return false;
    char number[330];
    const std::int32_t k =
        formatFixedCached(magnitude, number, static_cast<std::int32_t>(sizeof number));
    return k == len - 1 && std::memcmp(number, text.chars + 1, static_cast<std::size_t>(k)) == 0;
}

// The final text is evaluated `times` times in a row, each on what the previous one left. Once
// an evaluation leaves its text as it found it, every later one starts from the same text and so
// ends the same way: the same value, the flag already set if it sets it, and the same messages,
// which are appended again without evaluating (or not at all, once none fits).
double evaluateRepeatedly(ExprText& text, std::int32_t times) {
    double value = 0.0;
    for (std::int32_t t = 0; t < times; ++t) {
        ExprText before;
        const std::int32_t len = static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity));
        std::memcpy(before.chars, text.chars, static_cast<std::size_t>(len) + 1);
        FlatMessageLog log{};
        setFlatMessageLog(&log);
        value = evaluateFlat(text);
        setFlatMessageLog(nullptr);
        if (!g_engineLayers.finalFixedPoint) continue;
        // Texts that the next evaluation only reads back, appending nothing (a text that holds
        // no name cannot have met a failing count).
        const std::int32_t after = static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity));
        if (isInert(text) || isNegativeFixpoint(text, after)) return value;
        if (std::strcmp(before.chars, text.chars) == 0) {
            if (!log.overflowed) {
                replayMessages(log, times - t - 1);
                return value;
            }
            if (!someArgumentCountMessageFits()) return value;
        }
    }
    return value;
}

}  // namespace

double reduceBrackets(ExprText& text) {
    forgetErrorTextLength();
    std::int32_t len = static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity));
    text.chars[len] = 0;
    if (!bracketsBalance(text.chars, len)) {
        static constexpr auto kMessage = cp1251(u8"Не соответсвие скобок\n");
        appendErrorMessageCached(kMessage.c_str());
        return 0.0;
    }
    // Each replacement keeps the brackets balanced, so the check of every deeper level of the
    // repetition passes; the levels are made one after the other instead of nested.
    std::int32_t groups = 0;
    std::int32_t from = 0;
    std::int32_t open = 0;
    std::int32_t close = 0;
    while (findGroup(text.chars, len, from, open, close)) {
        from = reduceGroup(text, len, open, close);
        if (from < 0) {
            // The group's value does not fit where the group stood: the point has no value, and
            // the reduction stops with the text as it is.
            g_pointFailed = 1;
            return 0.0;
        }
        ++groups;
    }
    // Every level ends with its own evaluation of the final text: g groups, g + 1 evaluations.
    return evaluateRepeatedly(text, groups + 1);
}
