// The tables' names as the text primitives see them, the number text, the operand reading rule
// and the error text: plain scans, nothing remembered.
#include "engine/literal/literal_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/evaluate_formula.h"
#include "engine/operator_tables.h"

namespace literal {

namespace {

// False once a set work limit is used up (literal_context.h).
bool withinWorkLimit(Context& context) {
    if (context.callsLeft < 0) return true;
    if (context.callsLeft == 0) return false;
    --context.callsLeft;
    return true;
}

}  // namespace

std::int32_t textLength(const ExprText& text) {
    return static_cast<std::int32_t>(strnlen(text.chars, TEXT_CAPACITY));
}

std::int32_t nameLength(std::int32_t row) {
    const char* name = g_operatorTable.rows[row].name;
    std::int32_t n = 0;
    while (n < 31 && name[n] != 0) ++n;
    return n;
}

bool isFunction(std::int32_t row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

// Whether the n bytes of `name` stand at `begin`. A name holds no NUL, so where they do, they lie
// wholly inside the text, which is what the matchers ask.
bool nameStandsAt(const ExprText& text, std::int32_t begin, const char* name, std::int32_t n) {
    if (begin + n > TEXT_CAPACITY) return false;
    for (std::int32_t k = 0; k < n; ++k) {
        if (text.chars[begin + k] != name[k]) return false;
    }
    return true;
}

// Longest name of rows 0..49 that lies wholly in the text from `pos` on and is followed by a
// byte below 0x80 (or the terminator); -1 if none. `pos` is at most the text's length.
std::int32_t operatorAt(Context& context, const ExprText& text, std::int32_t pos) {
    if (context.observer != nullptr) context.observer->matcherAsked(false, text, pos);
    std::int32_t best = 0;
    std::int32_t result = -1;
    if (pos < 0 || pos >= TEXT_CAPACITY || !withinWorkLimit(context)) return -1;
    for (std::int32_t row = 0; row < OPERATOR_ROWS; ++row) {
        const char* name = g_operatorTable.rows[row].name;
        if (name[0] != text.chars[pos]) continue;  // spares the name's length
        const std::int32_t n = nameLength(row);
        if (n == 0 || n <= best || !nameStandsAt(text, pos, name, n)) {
            continue;
        }
        if (static_cast<unsigned char>(text.chars[pos + n]) >= 0x80) continue;
        best = n;
        result = row;
    }
    return result;
}

// Longest name of rows 0..49 whose last character stands at `pos`, that begins at index 0 or
// after a byte below 0x80; -1 if none. `pos` is below the text's length.
std::int32_t operatorEndingAt(Context& context, const ExprText& text, std::int32_t pos) {
    if (context.observer != nullptr) context.observer->matcherAsked(true, text, pos);
    std::int32_t best = 0;
    std::int32_t result = -1;
    if (pos < 0 || pos >= TEXT_CAPACITY || !withinWorkLimit(context)) return -1;
    for (std::int32_t row = 0; row < OPERATOR_ROWS; ++row) {
        const std::int32_t n = nameLength(row);
        const std::int32_t begin = pos - n + 1;
        if (n == 0 || begin < 0 || n <= best ||
            !nameStandsAt(text, begin, g_operatorTable.rows[row].name, n)) {
            continue;
        }
        if (begin > 0 && static_cast<unsigned char>(text.chars[begin - 1]) >= 0x80) continue;
        best = n;
        result = row;
    }
    return result;
}

// The number text: the "%f" text of the value (to_chars writes the same, "inf", "-inf", "nan"
// and "-nan" included), a leading "-" written as "?".
std::int32_t writeNumberText(double value, char* out) {
    const std::to_chars_result written =
        std::to_chars(out, out + NUMBER_TEXT_SIZE - 1, value, std::chars_format::fixed, 6);
    *written.ptr = 0;
    if (out[0] == '-') out[0] = '?';
    return static_cast<std::int32_t>(written.ptr - out);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isExponentLetter(char c) {
    return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// The decimal exponent of the first significant digit of an unsigned decimal that the library
// could not hold: above 0 it overflowed, below it underflowed (the two lie hundreds apart).
long long decimalExponent(const char* number) {
    long long before = 0;  // significant digits before the point
    long long zeros = 0;   // zeros after the point before the first significant digit
    bool point = false;
    bool significant = false;
    const char* p = number;
    for (; *p != 0 && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
        } else if (*p != '0' || significant) {
            significant = true;
            if (!point) ++before;
        } else if (point) {
            ++zeros;
        }
    }
    long long exponent = 0;
    if (*p == 'e') {
        const bool negative = p[1] == '-';
        for (p += (p[1] == '-' || p[1] == '+') ? 2 : 1; *p != 0; ++p) {
            if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
        }
        if (negative) exponent = -exponent;
    }
    return (before > 0 ? before : -zeros) + exponent;
}

}  // namespace

// Operand reading rule: a leading "?" reads as "-"; then the value atof gives, the longest prefix
// that forms a decimal number (white space, a sign, digits with an optional point and digits, an
// optional exponent letter e, E, d or D with an optional sign and digits); anything else reads 0.
double readOperand(const char* text) {
    const char* p = text;
    bool negative = false;
    if (*p == '?') {
        negative = true;  // stands for the "-" itself, so no white space may follow
        ++p;
    } else {
        while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
    }
    // The prefix is copied with the exponent letter as "e", the only one from_chars knows.
    char number[EXPR_TEXT_SIZE];
    std::int32_t n = 0;
    bool digits = false;
    for (; isDigit(*p); ++p) number[n++] = *p, digits = true;
    if (*p == '.') {
        number[n++] = *p++;
        for (; isDigit(*p); ++p) number[n++] = *p, digits = true;
    }
    if (!digits) return 0.0;
    if (isExponentLetter(*p)) {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (isDigit(*q)) {
            number[n++] = 'e';
            if (q != p + 1) number[n++] = p[1];
            for (; isDigit(*q); ++q) number[n++] = *q;
        }
    }
    number[n] = 0;
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(number, number + n, value);
    if (read.ec == std::errc::result_out_of_range) {
        // As atof: infinity where the number is too large, 0 where it is too small.
        value = decimalExponent(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

void markNoValue(Context& context, NoValueCause cause) {
    g_pointFailed = 1;
    if (context.observer != nullptr) context.observer->pointFailed(cause);
}

std::int32_t replaceByNumber(Context& context, ExprText& text, std::int32_t begin, std::int32_t end,
                             double value) {
    // A value that is not finite has no number text of its own, so we take its point as
    // without value; the text written is what the number text gives it.
    if (!std::isfinite(value)) markNoValue(context, NoValueCause::NOT_FINITE);
    char number[NUMBER_TEXT_SIZE];
    const std::int32_t k = writeNumberText(value, number);
    // A rewrite past the capacity is refused, so nothing is written beyond the text, and the
    // point has no value.
    if (textLength(text) - (end - begin) + k > TEXT_CAPACITY) {
        markNoValue(context, NoValueCause::TEXT_FULL);
        return -1;
    }
    text.deleteText(begin + 1, end - begin);
    text.insertText(number, begin);
    return begin + k;
}

// The message whole, as the observer is told it.
void tellMessage(StepObserver& observer, const char* first, const char* second, const char* third,
                 bool kept) {
    char message[sizeof g_errorText];
    std::snprintf(message, sizeof message, "%s%s%s", first, second, third);
    observer.messageAppended(message, kept);
}

void appendMessage(Context& context, const char* first, const char* second, const char* third) {
    // A message that no longer fits is dropped whole rather than cut, so the text never
    // holds half a message.
    const std::size_t used = strnlen(g_errorText, sizeof g_errorText - 1);
    const bool kept = used + std::strlen(first) + std::strlen(second) + std::strlen(third) <=
                      sizeof g_errorText - 1;
    if (context.observer != nullptr) tellMessage(*context.observer, first, second, third, kept);
    if (!kept) return;
    std::strcat(g_errorText, first);
    std::strcat(g_errorText, second);
    std::strcat(g_errorText, third);
}

}  // namespace literal
