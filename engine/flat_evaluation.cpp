// Evaluation of a bracket-free formula text by rewriting it, one operator at a time.
#include "engine/flat_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/argument_memo.h"
#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"

namespace {

constexpr std::int32_t kTextCapacity = EXPR_TEXT_SIZE - 1;

FlatMessageLog* s_messageLog = nullptr;
int s_depth = 0;  // nesting of evaluateFlat through function arguments

struct Flat {
    ExprText& text;
    std::int32_t len;
    bool functionError;  // an argument count failed: no further function step is applied
    bool full;           // a rewrite did not fit: the point has no value and no step follows
};

void setPointFailed() {
    g_pointFailed = 1;
}

// A rewrite that would take the text past its capacity is not made: the point has no value,
// and the call makes no further step (every later step could only meet the same limit), so the
// evaluation still ends with the final reading of what stands in the text.
[[gnu::noinline]] bool replaceRange(Flat& f, std::int32_t begin, std::int32_t end, double value) {
    // A value that is not finite has no place on a curve: such a point has no value. Its text
    // ("inf", "nan", with '?' for '-') begins with no number, so it reads back as 0.
    if (!std::isfinite(value)) setPointFailed();
    char number[330];
    const std::int32_t k = formatNumberText(value, number, sizeof number);
    if (f.len - (end - begin) + k > kTextCapacity) {
        setPointFailed();
        f.full = true;
        return false;
    }
    char* s = f.text.chars;
    std::memmove(s + begin + k, s + end, static_cast<std::size_t>(f.len - end + 1));
    std::memcpy(s + begin, number, static_cast<std::size_t>(k));
    f.len += k - (end - begin);
    return true;
}

void prepend(Flat& f, const char* piece) {
    if (!f.text.insertText(piece, 0)) {
        setPointFailed();
        f.full = true;
        return;
    }
    f.len += static_cast<std::int32_t>(std::strlen(piece));
}

// One argument, evaluated on a copy of its text. Its outcome depends on the text alone (see
// argument_memo.h), so an argument met again is taken from the memo.
[[gnu::noinline]] double evaluateArgument(const char* src, std::int32_t len) {
    if (len == 0) return 0.0;  // the empty text reads 0 and makes no step
    const std::uint32_t hash = hashArgument(src, len);
    const MemoHit hit = findArgument(src, len, hash);
    if (hit.found) {
        if (hit.setsFlag) setPointFailed();
        return hit.value;
    }
    ExprText copy;
    std::memcpy(copy.chars, src, static_cast<std::size_t>(len));
    copy.chars[len] = 0;
    // The flag is cleared around the call to learn whether this text sets it.
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double value = evaluateFlat(copy);
    const bool setsFlag = g_pointFailed != 0;
    g_pointFailed = before | g_pointFailed;
    rememberArgument(src, len, hash, value, setsFlag);
    return value;
}

// Evaluates the arguments in [begin, end), split at every comma; gives the first one's value.
// When the values cannot be used (the step will be skipped) only the flag can change, so once
// it is set, the remaining arguments can change nothing and are not evaluated.
double evaluateArguments(const char* s, std::int32_t begin, std::int32_t end, bool valuesUsed) {
    double first = 0.0;
    bool isFirst = true;
    for (std::int32_t p = begin;;) {
        std::int32_t q = p;
        while (q < end && s[q] != ',') ++q;
        if (valuesUsed || g_pointFailed == 0) {
            const double v = evaluateArgument(s + p, q - p);
            if (isFirst) first = v;
        }
        isFirst = false;
        if (q >= end) break;
        p = q + 1;
    }
    return first;
}

// Function step at index i; returns whether it was applied.
bool functionStep(Flat& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t open = i + g_operatorIndex.nameLength[row];  // whatever character it is
    std::int32_t close = f.len;
    std::int32_t depth = 0;
    for (std::int32_t k = open; k < f.len; ++k) {
        if (s[k] == '(') {
            --depth;
        } else if (s[k] == ')') {
            if (depth == -1) {
                close = k;
                break;
            }
            ++depth;
        }
    }
    const std::int32_t argEnd = close;
    const std::int32_t argBegin = std::min(open + 1, argEnd);
    const std::int32_t count =
        1 + static_cast<std::int32_t>(std::count(s + argBegin, s + argEnd, ','));
    const bool countRight = count == g_operatorTable.rows[row].kind - 1;
    const double v = evaluateArguments(s, argBegin, argEnd, countRight && !f.functionError);
    if (!countRight) {
        f.functionError = true;
        appendArgumentCountMessage(row);
    }
    if (f.functionError) return false;
    return replaceRange(f, i, close < f.len ? close + 1 : f.len, applyFunction(row, v));
}

// Binary step at index i; returns the index where the rewritten range begins, or -1.
std::int32_t binaryStep(Flat& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t n = g_operatorIndex.nameLength[row];
    std::int32_t left = 0;
    for (std::int32_t j = i - 1; j >= 1; --j) {
        if (matchOperatorEndingAtIn(s, f.len, j) != -1) {
            left = j + 1;
            break;
        }
    }
    std::int32_t right = f.len;
    for (std::int32_t k = i + n; k < f.len; ++k) {
        if (matchOperatorAtIn(s, f.len, k) != -1) {
            right = k;
            break;
        }
    }
    const double a = readOperandSpan(s + left, s + i);
    const double b = readOperandSpan(s + i + n, s + right);
    return replaceRange(f, left, right, applyBinary(row, a, b)) ? left : -1;
}

// The literal scan goes on at index 1 after every applied step. Every index it passed over
// before the rewritten range, and whose match cannot reach into it, gives the same answer
// again, so the scan may go on from there; a skipped function before it must be met again.
std::int32_t resumeIndex(std::int32_t changedFrom, std::int32_t firstSkipped) {
    return std::max(1, std::min(changedFrom - g_operatorIndex.longestName, firstSkipped));
}

bool isFunction(std::int32_t row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

void scanPass(Flat& f, std::int32_t priority) {
    std::int32_t firstSkipped = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < f.len && !f.full;) {
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row < 0 || g_operatorTable.rows[row].priority != priority) {
            ++i;
            continue;
        }
        if (!isFunction(row)) {
            const std::int32_t changedFrom = binaryStep(f, i, row);
            if (f.full) return;
            // A function name now at index 0 is stepped at once, whatever the pass.
            const std::int32_t front = matchOperatorAtIn(f.text.chars, f.len, 0);
            if (isFunction(front) && functionStep(f, 0, front)) {
                i = 1;
            } else {
                i = resumeIndex(changedFrom, firstSkipped);
            }
        } else if (functionStep(f, i, row)) {
            i = resumeIndex(i, firstSkipped);
        } else {
            firstSkipped = std::min(firstSkipped, i);
            ++i;
        }
    }
}

double evaluateLevel(ExprText& text) {
    Flat f{text, static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity)), false, false};
    text.chars[f.len] = 0;
    if (text.chars[0] == '-') prepend(f, "0");
    if (!f.full && text.chars[0] == '?') prepend(f, "0+");
    for (std::int32_t priority = 3; priority >= 1 && !f.full; --priority) scanPass(f, priority);
    if (text.chars[0] == '?') text.chars[0] = '-';
    const double value = readOperandSpan(text.chars, text.chars + f.len);
    if (!std::isfinite(value)) setPointFailed();  // e.g. a number text beyond the double range
    return value;
}

}  // namespace

void setFlatMessageLog(FlatMessageLog* log) {
    s_messageLog = log;
}

namespace {
constexpr auto kCountMessage = cp1251(u8"Неправильное кол-во аргументов в функции ");
}  // namespace

std::int32_t argumentCountMessageLength(std::int32_t row) {
    return static_cast<std::int32_t>(kCountMessage.length) + g_operatorIndex.nameLength[row] + 1;
}

void appendArgumentCountMessage(std::int32_t row) {
    appendErrorMessage(kCountMessage.c_str(), g_operatorTable.rows[row].name, "\n");
    if (s_messageLog != nullptr) {
        if (s_messageLog->count < FlatMessageLog::CAPACITY) {
            s_messageLog->rows[s_messageLog->count++] = row;
        } else {
            s_messageLog->overflowed = true;
        }
    }
}

double evaluateFlat(ExprText& text) {
    if (s_depth == 0) resetArgumentMemo();
    ++s_depth;
    const double value = evaluateLevel(text);
    --s_depth;
    return value;
}

std::int32_t truncateToInt32(double value) {
    // Infinities, NaN and magnitudes of 2^63 and more have no 64-bit whole part: 0.
    if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
    const std::int64_t whole = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));  // keeps the low 32 bits
}

std::int32_t roundToInt(double value) {
    return value < 0 ? truncateToInt32(value - 0.5) : truncateToInt32(value + 0.5);
}

std::int32_t factorial(std::int32_t n) {
    // Only -2147483648 has no magnitude; its factorial is taken as 0 like every n from 34 on.
    if (n < 0 || n >= 34) return 0;
    std::uint32_t product = 1;  // wraps modulo 2^32 as the 32-bit product does
    for (std::int32_t i = 2; i <= n; ++i) product *= static_cast<std::uint32_t>(i);
    return static_cast<std::int32_t>(product);
}
