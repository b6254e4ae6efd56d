// Evaluation of a bracket-free formula text by rewriting it, one operator at a time: the plain
// evaluation, which calls into the speed layers. Each layer is a file of its own, which begins
// with what it replaces and why the outcome is the same:
//   resume_scan.cpp     where the scan goes on after a step, and the skipped names met again;
//   rescan_proof.cpp    the skipped names not met again where that provably finds nothing new;
//   chain_flag_proof.cpp     an unused argument bounded instead of evaluated (flag bound);
//   outcome_memo.cpp    restarts inside arguments (restartState, here) and arguments by text;
// and, for the arguments (argument_evaluation.cpp), pieces_by_place.cpp and function_chains.cpp.
//
// The steps are made exactly as the literal algorithm makes them; what is saved is only work
// whose outcome is provably the same: a rescan resumes where an index could answer differently
// (or at the first skipped name, which must be met again), and arguments
// (argument_evaluation.cpp) and restarts inside them are reused by text. The nesting follows
// function arguments only, at most one level per two bytes of text; each level holds one 1024-byte
// copy and small locals, about 2 KB in all.
#include "engine/fast/flat_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/chain_flag_proof.h"
#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_state.h"
#include "engine/fast/outcome_memo.h"
#include "engine/fast/primitive_caches.h"
#include "engine/fast/rescan_proof.h"
#include "engine/fast/resume_scan.h"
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
        formatNumberTextCached(f.c.caches.primitives, value, number, sizeof number);
    if (f.len - (end - begin) + k > kTextCapacity) {
        setPointFailed();
        f.full = true;
        return false;
    }
    char* s = f.text.chars;
    f.rewriteTookComma =
        std::memchr(s + begin, ',', static_cast<std::size_t>(end - begin)) != nullptr;
    f.rewriteTookClose =
        std::memchr(s + begin, ')', static_cast<std::size_t>(end - begin)) != nullptr;
    f.rewriteTookOpen =
        std::memchr(s + begin, '(', static_cast<std::size_t>(end - begin)) != nullptr;
    std::memmove(s + begin + k, s + end, static_cast<std::size_t>(f.len - end + 1));
    std::memcpy(s + begin, number, static_cast<std::size_t>(k));
    f.len += k - (end - begin);
    moveAfterLast(f.openFreeFrom, f.openFreeVersion, f.version, begin, end, k);
    moveAfterLast(f.bracketFreeFrom, f.bracketFreeVersion, f.version, begin, end, k);
    f.pieceBegin = -1;
    f.rewriteBegin = begin;
    f.rewriteEnd = begin + k;
    f.rewriteShift = k - (end - begin);
    f.rewriteValue = value;
    ++f.version;
    f.rewrites[f.version % FlatEvaluation::REWRITES_KEPT] = {f.version, f.rewriteBegin,
                                                             f.rewriteEnd, f.rewriteShift};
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
    forEachPiece(f, begin, end,
                 [&](std::int32_t p, std::int32_t q) { evaluateUnusedPiece(f, p, q); });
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
        appendArgumentCountMessage(f.c.caches.primitives, row);
    }
    if (f.functionError) return false;
    return replaceRange(f, i, close < f.len ? close + 1 : f.len, applyFunction(row, v));
}

namespace {

// Binary step at index i; returns the index where the rewritten range begins, or -1.
std::int32_t binaryStep(FlatEvaluation& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t n = g_operatorIndex.nameLength[row];
    std::int32_t left = 0;
    const OperatorIndex& index = g_operatorIndex;
    // A chain of steps carries its running value as the number text just before the operator,
    // which may run to hundreds of digits: past its first byte (a digit or the '?' of a sign) it
    // holds digits and a point, which end no name, and it reads back as it did the last time.
    const bool afterRewrite = f.version > 0 && i == f.rewriteEnd && std::isfinite(f.rewriteValue);
    const std::int32_t from = afterRewrite && !index.digitEndsName ? f.rewriteBegin : i - 1;
    for (std::int32_t j = from; j >= 1; --j) {
        if (index.endsName[static_cast<unsigned char>(s[j])] &&
            matchOperatorEndingAtIn(s, f.len, j) != -1) {
            left = j + 1;
            break;
        }
    }
    const std::int32_t right = nextNameIn(s, f.len, i + n);
    const bool onRunningValue = afterRewrite && left == f.rewriteBegin;
    PrimitiveCaches& primitives = f.c.caches.primitives;
    const double a = onRunningValue ? readNumberTextOf(primitives, f.rewriteValue, s + left, s + i)
                                    : readOperandSpanCached(primitives, s + left, s + i);
    const double b = readOperandSpanCached(primitives, s + i + n, s + right);
    const double value = applyBinary(row, a, b);
    // Only the rescan's proof for skipped names asks about the text before the step.
    if (!f.inArgument && f.functionError) keepTextBeforeRewrite(f);
    return replaceRange(f, left, right, value) ? left : -1;
}

// A skipped name met again evaluates its arguments only for the flag and appends its message
// only where it fits: once the flag is set and no message fits any more, meeting it changes
// nothing, and the rescan need not go back to it.
bool someMessageFits(PrimitiveCaches& caches) {
    const std::int32_t shortest = g_operatorIndex.shortestFunctionName;
    return shortest >= 0 && countMessageLength(shortest) <= errorTextRoomCached(caches);
}

// A restart inside an argument: the rest of the evaluation depends on the text and the pass
// alone. A state already met gives the outcome at once; a new one is kept until it is known.
// States are kept only while the flag is clear, so that the flag at the end is theirs.
// Keeping them costs a hash and a copy of the text each; in an evaluation where they are
// almost never met again, they stop being kept (what is found changes no outcome).
// States are kept for the first RESTARTS_ALWAYS_KEPT restarts, and after them while at least one
// in RESTART_FOUND_ONE_IN is found again; chosen with the proofs' give-up (PROOFS_ALWAYS_TRIED,
// chain_flag_proof.cpp), on the same rows.
constexpr std::int32_t RESTARTS_ALWAYS_KEPT = 1024;
constexpr std::int32_t RESTART_FOUND_ONE_IN = 32;

bool restartsKept(const EvaluationCaches& c) {
    return c.restartsKept <= RESTARTS_ALWAYS_KEPT ||
           c.restartsFound * RESTART_FOUND_ONE_IN >= c.restartsKept;
}

void restartState(FlatEvaluation& f, std::int32_t priority) {
    EvaluationCaches& c = f.c.caches;
    if (!f.inArgument || !f.c.layers.outcomeMemo || g_pointFailed != 0 || !restartsKept(c)) return;
    const MemoKey key = makeMemoKey(f.text.chars, f.len, static_cast<std::uint8_t>(priority));
    const MemoHit hit = findOutcome(c.memo, key);
    if (hit.found) {
        ++c.restartsFound;
        if (hit.setsFlag) setPointFailed();
        f.known = true;
        f.knownValue = hit.value;
        return;
    }
    ++c.restartsKept;
    if (c.pendingCount == PENDING_CAPACITY) return;
    const std::int32_t place = keepKeyText(c.memo, key);
    if (place >= 0) c.pending[c.pendingCount++] = {key, place};
}

void scanPass(FlatEvaluation& f, std::int32_t priority) {
    SkippedNames skipped(f.c.caches);
    std::int32_t firstSkipped = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t i = 0; i < f.len && !f.full && !f.known;) {
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row < 0 || g_operatorTable.rows[row].priority != priority) {
            ++i;
            continue;
        }
        if (!isFunction(row)) {
            const std::int32_t lengthBefore = f.len;
            const std::int32_t changedFrom = binaryStep(f, i, row);
            if (f.full) return;
            // The scan resumes at index 1, and a function name now at index 0 is stepped at
            // once, whatever the pass; resume_scan.cpp says where it can go on instead.
            i = resumeAfterBinaryStep(f, skipped, firstSkipped, changedFrom, f.len - lengthBefore);
            if (!f.full) restartState(f, priority);
        } else if (functionStep(f, i, row)) {
            i = resumeScan(f, skipped, i, metAgainFrom(f.c, firstSkipped));
            if (!f.full) restartState(f, priority);
        } else {
            firstSkipped = std::min(firstSkipped, i);
            skipped.add(i, row);
            ++i;
        }
    }
}

double evaluateLevel(EngineContext& c, ExprText& text, bool inArgument) {
    FlatEvaluation f{c, text, static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity))};
    std::uint32_t& serial = c.caches.serial;
    if (++serial == 0) serial = 1;  // 0 is no evaluation's
    f.serial = serial;
    f.inArgument = inArgument;
    text.chars[f.len] = 0;
    const std::int32_t pendingBase = c.caches.pendingCount;
    if (text.chars[0] == '-') prepend(f, "0");
    if (!f.full && text.chars[0] == '?') prepend(f, "0+");
    for (std::int32_t priority = 3; priority >= 1 && !f.full && !f.known; --priority) {
        scanPass(f, priority);
    }
    double value = f.knownValue;
    if (!f.known) {
        if (text.chars[0] == '?') text.chars[0] = '-';
        // A text that is the last rewrite's number text and nothing else reads as that text of
        // its value does, which a whole value of hundreds of digits is without reading it.
        const bool onlyTheRewrite = f.version > 0 && f.rewriteBegin == 0 && f.rewriteEnd == f.len;
        PrimitiveCaches& primitives = c.caches.primitives;
        value = onlyTheRewrite
                    ? readNumberTextOf(primitives, f.rewriteValue, text.chars, text.chars + f.len)
                    : readOperandSpanCached(primitives, text.chars, text.chars + f.len);
        if (!std::isfinite(value)) setPointFailed();  // e.g. a number text beyond the doubles
    }
    // Every state this evaluation kept was met with the flag clear: what it is now is theirs.
    EvaluationCaches& caches = c.caches;
    for (std::int32_t k = pendingBase; k < caches.pendingCount; ++k) {
        rememberOutcome(caches.memo, caches.pending[k].key, caches.pending[k].place, value,
                        g_pointFailed != 0);
    }
    caches.pendingCount = pendingBase;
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
    forgetErrorTextLength(c.caches.primitives);
    startEvaluationCaches(c.caches);
    return evaluateLevel(c, text, false);
}
