// The rules the literal engine's steps share: the operator matchers, the number text, the
// operand reading rule, the capacity of a text and the appending of messages. Each rule that
// tells the observer or asks a matcher is handed the evaluation's context.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/literal/literal_context.h"
#include "engine/literal/step_observer.h"

namespace literal {

// A formula text holds at most this many characters; a rewrite that would pass it is refused.
constexpr std::int32_t TEXT_CAPACITY = EXPR_TEXT_SIZE - 1;
// "%f" of the largest double, "?" or "-" included, and a terminator.
constexpr std::int32_t NUMBER_TEXT_SIZE = 330;

std::int32_t textLength(const ExprText& text);
std::int32_t nameLength(std::int32_t row);
bool isFunction(std::int32_t row);  // a row whose kind is not OP_BINARY (false for -1)

// The matchers matchOperatorAt and matchOperatorEndingAt, by their rules alone (the names of
// the engine's own matchers, which use lookup lists, stay theirs).
std::int32_t operatorAt(Context& context, const ExprText& text, std::int32_t pos);
std::int32_t operatorEndingAt(Context& context, const ExprText& text, std::int32_t pos);

// The number text of `value` into `out` (NUMBER_TEXT_SIZE bytes); returns its length.
std::int32_t writeNumberText(double value, char* out);
// The operand reading rule over the NUL-terminated `text`.
double readOperand(const char* text);

// Replaces the characters [begin, end) of `text` by the number text of `value` and returns where
// that text ends. A value that is not finite marks the point as without value. Returns -1,
// leaving the text unchanged and marking the point, when the result would pass the capacity.
std::int32_t replaceByNumber(Context& context, ExprText& text, std::int32_t begin, std::int32_t end,
                             double value);
// What a rewrite from `begin` up to `written` (what replaceByNumber gave) tells an observer.
inline Rewrite rewriteOf(const ExprText& text, std::int32_t begin, std::int32_t written) {
    return {text, begin, written < 0 ? begin : written, written >= 0};
}

// Appends the concatenation of the parts to g_errorText as one message, or drops it whole when
// it does not fit in the 1023 characters.
void appendMessage(Context& context, const char* first, const char* second = "",
                   const char* third = "");

// Marks the point as without value, and tells why.
void markNoValue(Context& context, NoValueCause cause);

// What the binary operator or the function of `row` gives; sets g_pointFailed where the value
// does not exist.
double computeBinary(Context& context, std::int32_t row, double a, double b);
double computeFunction(Context& context, std::int32_t row, double v);

}  // namespace literal
