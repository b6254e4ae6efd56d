// The core of the fast engine: the evaluation of a bracket-free formula text by rewriting it, one
// operator at a time, and of its function arguments on copies of their texts, written once in
// the literal rules' shape. Where an accelerator (accelerators/) has set a hook (hooks.h), the
// core asks it: where the scan goes on after a step, whether an unused argument needs
// evaluating, whether an argument's outcome is known by place or by text, whether a restart's
// outcome is known. With no hook set, every step is the literal algorithm's.
//
// The nesting follows function arguments only, at most one level per two bytes of text; each
// level holds one 1024-byte copy and small locals, about 2 KB in all.
#include "engine/fast/core/flat_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/fast/core/primitive_caches.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"

namespace {

constexpr std::int32_t kTextCapacity = FLAT_TEXT_CAPACITY;
constexpr auto kCountMessage = cp1251(u8"Неправильное кол-во аргументов в функции ");

// The argument-count message for a function whose name has `nameLength` bytes, with its "\n".
std::int32_t countMessageLength(std::int32_t nameLength) {
    return static_cast<std::int32_t>(kCountMessage.length) + nameLength + 1;
}

// The index after the last bracket of one kind, known for the text before the rewrite of
// [begin, end) into `k` characters, for the text after it: rewrites bring no bracket in, so
// unless the rewrite took that bracket out, it stayed where it was or moved with what followed.
void moveAfterLast(std::int32_t& after, std::uint32_t& version, std::uint32_t current,
                   std::int32_t begin, std::int32_t end, std::int32_t k) {
    if (version != current) return;
    if (after > end) {
        after += k - (end - begin);
    } else if (after > begin) {
        return;  // looked for again when it is asked
    }
    version = current + 1;
}

// A rewrite that would take the text past its capacity is not made: the point has no value,
// and the call makes no further step (every later step could only meet the same limit), so the
// evaluation still ends with the final reading of what stands in the text.
[[gnu::noinline]] bool replaceRange(FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                                    double value) {
    // A value that is not finite has no place on a curve: such a point has no value. Its text
    // ("inf", "nan", with '?' for '-') begins with no number, so it reads back as 0.
    if (!std::isfinite(value)) setPointFailed();
    char number[330];
    const std::int32_t k =
        formatNumberTextCached(f.c.core.primitives, value, number, sizeof number);
    if (f.len - (end - begin) + k > kTextCapacity) {
        setPointFailed();
        f.full = true;
        return false;
    }
    char* s = f.text.chars;
    std::memmove(s + begin + k, s + end, static_cast<std::size_t>(f.len - end + 1));
    std::memcpy(s + begin, number, static_cast<std::size_t>(k));
    f.len += k - (end - begin);
    moveAfterLast(f.openFreeFrom, f.openFreeVersion, f.version, begin, end, k);
    moveAfterLast(f.bracketFreeFrom, f.bracketFreeVersion, f.version, begin, end, k);
    f.rewriteBegin = begin;
    f.rewriteEnd = begin + k;
    f.rewriteValue = value;
    ++f.version;
    if (f.c.hooks.rewritten != nullptr) f.c.hooks.rewritten(f, k - (end - begin));
    return true;
}

void prepend(FlatEvaluation& f, const char* piece) {
    if (!f.text.insertText(piece, 0)) {
        setPointFailed();
        f.full = true;
        return;
    }
    f.len += static_cast<std::int32_t>(std::strlen(piece));
}

// Evaluates the arguments in [begin, end), split at every comma; gives the first one's value.
double evaluateArguments(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    double first = 0.0;
    forEachPiece(f, begin, end, [&](std::int32_t p, std::int32_t q) {
        const double v = evaluateArgument(f, p, q);
        if (p == begin) first = v;
    });
    return first;
}

}  // namespace

void evaluateUnusedPieces(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    const auto provenClear = f.c.hooks.unusedPieceLeavesFlagClear;
    forEachPiece(f, begin, end, [&](std::int32_t p, std::int32_t q) {
        if (provenClear == nullptr || !provenClear(f, p, q)) evaluateArgument(f, p, q);
    });
}

namespace {

// The number of comma-separated pieces of [begin, end), counted no further than `limit`.
std::int32_t countArguments(const char* begin, const char* end, std::int32_t limit) {
    std::int32_t count = 1;
    for (const char* p = begin; count < limit; ++p, ++count) {
        p = findComma(p, end);
        if (p == nullptr) return count;
    }
    return count;
}

}  // namespace

// Function step at index i; returns whether it was applied.
bool functionStep(FlatEvaluation& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t open = i + g_operatorIndex.nameLength[row];  // whatever character it is
    knowBrackets(f);
    // Only a "(" lowers the count: with none from `open` on, the list runs to the end.
    const bool canClose = f.brackets != 0 && open < openFreeFrom(f);
    // An argument's copy asks once a version; the outermost text again and again.
    const std::int32_t close = !canClose      ? f.len
                               : f.inArgument ? scanListClose(f, open)
                                              : listCloseFrom(f, open);
    const std::int32_t argEnd = close;
    const std::int32_t argBegin = std::min(open + 1, argEnd);
    const std::int32_t wanted = g_operatorTable.rows[row].kind - 1;
    // One argument is the count of every function of the table: a comma decides it.
    const bool countRight = wanted == 1
                                ? firstComma(f, argBegin, argEnd) == argEnd
                                : countArguments(s + argBegin, s + argEnd, wanted + 1) == wanted;
    double v = 0.0;
    if (countRight && !f.functionError) {
        v = evaluateArguments(f, argBegin, argEnd);
    } else {
        // The arguments of a step that will be skipped: their values are not used, so only the
        // flag can change.
        evaluateUnusedPieces(f, argBegin, argEnd);
    }
    if (!countRight) {
        f.functionError = true;
        appendArgumentCountMessage(f.c.core.primitives, row);
    }
    if (f.functionError) return false;
    return replaceRange(f, i, close < f.len ? close + 1 : f.len, applyFunction(row, v));
}

namespace {

// Binary step at index i; returns the index where the rewritten range begins, or -1.
// `Logged`: as for the scan (scanPass).
template <bool Logged>
std::int32_t binaryStep(FlatEvaluation& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t n = g_operatorIndex.nameLength[row];
    std::int32_t left = 0;
    const OperatorIndex& index = g_operatorIndex;
    // A chain of steps carries its running value as the number text just before the operator,
    // which may run to hundreds of digits: past its first byte (a digit or the '?' of a sign) it
    // holds digits and a point, which end no name, and it reads back as it did the last time.
    const bool afterRewrite = f.version > 0 && i == f.rewriteEnd && std::isfinite(f.rewriteValue);
    for (std::int32_t j = i - 1; j >= 1; --j) {
        if constexpr (Logged) f.c.matcherLog->asked(true, s, f.len, j);
        if (index.endsName[static_cast<unsigned char>(s[j])] &&
            matchOperatorEndingAtIn(s, f.len, j) != -1) {
            left = j + 1;
            break;
        }
    }
    std::int32_t right = f.len;
    for (std::int32_t k = i + n; k < f.len; ++k) {
        if constexpr (Logged) f.c.matcherLog->asked(false, s, f.len, k);
        if (index.priorityMask[static_cast<unsigned char>(s[k])] != 0 &&
            matchOperatorAtIn(s, f.len, k) != -1) {
            right = k;
            break;
        }
    }
    const bool onRunningValue = afterRewrite && left == f.rewriteBegin;
    PrimitiveCaches& primitives = f.c.core.primitives;
    const double a = onRunningValue ? readNumberTextOf(primitives, f.rewriteValue, s + left, s + i)
                                    : readOperandSpanCached(primitives, s + left, s + i);
    const double b = readOperandSpanCached(primitives, s + i + n, s + right);
    const double value = applyBinary(row, a, b);
    if (!f.inArgument && f.functionError && f.c.hooks.beforeBinaryRewrite != nullptr)
        f.c.hooks.beforeBinaryRewrite(f, left, right);
    return replaceRange(f, left, right, value) ? left : -1;
}

// A skipped name met again evaluates its arguments only for the flag and appends its message
// only where it fits: once the flag is set and no message fits any more, meeting it changes
// nothing, and the rescan need not go back to it.
bool someMessageFits(PrimitiveCaches& caches) {
    const std::int32_t shortest = g_operatorIndex.shortestFunctionName;
    return shortest >= 0 && countMessageLength(shortest) <= errorTextRoomCached(caches);
}

// The literal rule after a step: the scan goes on at index 1, and after a binary step a function
// name now at index 0 is stepped at once, whatever the pass. Every name from index 1 on is met
// again by the scan, and listed again where skipped.
std::int32_t literalResume(FlatEvaluation& f, SkippedNames& skipped, bool afterBinaryStep) {
    f.c.core.skippedTop = skipped.base;
    if (afterBinaryStep) {
        const std::int32_t front = nameAt(f, 0);
        if (!f.full && isFunction(front)) functionStep(f, 0, front);
    }
    return 1;
}

// One pass: the scan from index 0, stepping at every name of `priority`. Gives true where a
// restart met a state whose outcome an accelerator knows (`known`): the level ends with it.
// `Logged`: every question is told to the context's matcher log; the scan without a log is
// another instantiation, so that its hot loop carries nothing for the log.
template <bool Logged>
bool scanPass(FlatEvaluation& f, std::int32_t priority, double& known) {
    const AcceleratorHooks& hooks = f.c.hooks;
    SkippedNames skipped(f.c.core);
    std::int32_t firstSkipped = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < f.len && !f.full;) {
        if constexpr (Logged) f.c.matcherLog->asked(false, f.text.chars, f.len, i);
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row < 0 || g_operatorTable.rows[row].priority != priority) {
            ++i;
            continue;
        }
        if (!isFunction(row)) {
            const std::int32_t lengthBefore = f.len;
            const std::int32_t changedFrom = binaryStep<Logged>(f, i, row);
            if (hooks.afterBinaryStep == nullptr) {
                i = literalResume(f, skipped, true);
            } else {
                if (f.full) return false;
                i = hooks.afterBinaryStep(f, skipped, firstSkipped, changedFrom,
                                          f.len - lengthBefore);
            }
        } else if (functionStep(f, i, row)) {
            i = hooks.afterFunctionStep != nullptr
                    ? hooks.afterFunctionStep(f, skipped, i, firstSkipped)
                    : literalResume(f, skipped, false);
        } else {
            firstSkipped = std::min(firstSkipped, i);
            skipped.add(i, row);
            ++i;
            continue;
        }
        // After a step: the scan resumes, a restart of the pass.
        if (!f.full && hooks.restartAt != nullptr && hooks.restartAt(f, priority, known))
            return true;
    }
    return false;
}

double evaluateLevel(EngineContext& c, ExprText& text, bool inArgument) {
    FlatEvaluation f{c, text, static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity))};
    std::uint32_t& serial = c.core.serial;
    if (++serial == 0) serial = 1;  // 0 is no evaluation's
    f.serial = serial;
    f.inArgument = inArgument;
    text.chars[f.len] = 0;
    const std::int32_t begun = c.hooks.levelBegins != nullptr ? c.hooks.levelBegins(c) : 0;
    if (text.chars[0] == '-') prepend(f, "0");
    if (!f.full && text.chars[0] == '?') prepend(f, "0+");
    double value = 0.0;
    bool known = false;
    for (std::int32_t priority = 3; priority >= 1 && !f.full && !known; --priority) {
        known = c.matcherLog == nullptr ? scanPass<false>(f, priority, value)
                                        : scanPass<true>(f, priority, value);
    }
    if (!known) {
        if (text.chars[0] == '?') text.chars[0] = '-';
        // A text that is the last rewrite's number text and nothing else reads as that text of
        // its value does, which a whole value of hundreds of digits is without reading it.
        const bool onlyTheRewrite = f.version > 0 && f.rewriteBegin == 0 && f.rewriteEnd == f.len;
        PrimitiveCaches& primitives = c.core.primitives;
        value = onlyTheRewrite
                    ? readNumberTextOf(primitives, f.rewriteValue, text.chars, text.chars + f.len)
                    : readOperandSpanCached(primitives, text.chars, text.chars + f.len);
        if (!std::isfinite(value)) setPointFailed();  // e.g. a number text beyond the doubles
    }
    if (c.hooks.levelEnds != nullptr) c.hooks.levelEnds(c, begun, value);
    return value;
}

}  // namespace

std::int32_t argumentCountMessageLength(std::int32_t row) {
    return countMessageLength(g_operatorIndex.nameLength[row]);
}

bool someArgumentCountMessageFits(PrimitiveCaches& caches) {
    return someMessageFits(caches);
}

void appendArgumentCountMessage(PrimitiveCaches& caches, std::int32_t row) {
    if (errorTextRoomCached(caches) >= argumentCountMessageLength(row)) {
        appendErrorMessageCached(caches, kCountMessage.c_str(), g_operatorTable.rows[row].name,
                                 "\n");
    }
}

double evaluateArgumentText(EngineContext& c, ExprText& text) {
    return evaluateLevel(c, text, true);
}

double evaluateFlat(EngineContext& c, ExprText& text) {
    forgetErrorTextLength(c.core.primitives);
    for (auto* begins : c.hooks.outermostBegins) {
        if (begins != nullptr) begins(c);
    }
    return evaluateLevel(c, text, false);
}

// A piece that is evaluated as a whole: its outcome by text where it is known, or on a copy of
// its text.
[[gnu::noinline]] double evaluatePiece(EngineContext& c, const char* src, std::int32_t len) {
    if (len == 0) return 0.0;  // the empty text reads 0 and makes no step
    MemoKey key{};
    double value = 0.0;
    const bool byText = c.hooks.findPieceText != nullptr;
    if (byText && c.hooks.findPieceText(c, src, len, key, value)) return value;
    ExprText copy;
    std::memcpy(copy.chars, src, static_cast<std::size_t>(len));
    copy.chars[len] = 0;
    // The flag is cleared around the call to learn whether this text sets it.
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    value = evaluateLevel(c, copy, true);
    const bool setsFlag = g_pointFailed != 0;
    g_pointFailed = before | g_pointFailed;
    if (byText) c.hooks.keepPieceText(c, key, value, setsFlag);
    return value;
}

// One argument piece [begin, end) of the text of f (it holds no comma): its outcome by place
// where it is known, else evaluated in place by an accelerator, else on a copy of its text.
double evaluateArgument(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    const AcceleratorHooks& hooks = f.c.hooks;
    double value = 0.0;
    if (hooks.findPiece != nullptr && hooks.findPiece(f, begin, end, value)) return value;
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    if (hooks.evaluatePieceInPlace == nullptr || !hooks.evaluatePieceInPlace(f, begin, end, value))
        value = evaluatePiece(f.c, f.text.chars + begin, end - begin);
    if (hooks.keepPiece != nullptr) hooks.keepPiece(f, begin, end, value);
    g_pointFailed = before | g_pointFailed;
    return value;
}
