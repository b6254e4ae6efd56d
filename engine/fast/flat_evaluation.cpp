// Layers in this file (each in the form: Replaces / Same outcome because / Assumes of the
// vocabulary / Covered by):
//
// "pass skipping" (g_engineLayers.passSkipping), in passMask and scanPass.
// Replaces: the scan of a pass in which no byte of the text begins a name of its priority, and
//   the matcher's call at each index where no name of the pass's priority can begin.
// Same outcome because:
//   1. At such an index the literal scan passes over; rewrites bring in only number texts, whose
//      bytes are in every text's mask.
// Assumes of the vocabulary: the operator index lists every name's first byte (built from the
//   table by initTables).
// Covered by: EngineLayersOff.*/pass_skipping_off.
//
// "resume scan" (g_engineLayers.resumeScan), in resumeScan, resumeIndex and metAgainFrom.
// Replaces: the literal rescan from index 1 after every step.
// Same outcome because:
//   1. Before the reach of the rewrite (its start less the longest name) every index answers as
//      it did, and the only ones that make anything happen are the skipped names, which are met
//      where they stand.
//   2. Meeting a skipped name only evaluates its arguments for the flag and appends its message:
//      with the flag set and no message fitting, meeting it changes nothing.
// Assumes of the vocabulary: the longest name's length (g_operatorIndex.longestName).
// Covered by: EngineLayersOff.*/resume_scan_off,
//   EngineFlatEvaluation.SkippedFunctionAtFrontIsSteppedAgainAfterEveryBinaryStep.
//
// "chain folding" (g_engineLayers.chainFolding), in foldChain.
// Replaces: the scan, rewrite and reading of every step of a chain of binary steps of one
//   priority on the running value but the last one's rewrite.
// Same outcome because:
//   1. Where no name of the pass was skipped and none begins at index 0, each next step stands
//      right after the last right operand and takes the running value's number text as its left
//      operand, which reads back as numberTextFacts says.
//   2. A step whose value is not finite or whose text would not fit is left to the scan.
// Assumes of the vocabulary: no name ends with a digit or '.', and none of the chain's priority
//   begins with one (checked at run time: index.digitEndsName, index.digitMask).
// Covered by: EngineLayersOff.*/chain_folding_off,
// EngineLiteralEquivalence.ChainsOnTheRunningValue.
//
// "flag first" (g_engineLayers.flagFirst), in evaluateFlat.
// Replaces: the evaluation of a skipped step's arguments in a first evaluation of the outermost
//   text.
// Same outcome because:
//   1. Those arguments are evaluated only for the flag: their values are not used, their texts
//      are copies and they append no message (they hold no comma).
//   2. So the first evaluation gives the value, the text and the messages; when it sets the flag
//      that is the flag too, and otherwise the evaluation is made again with them.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/flag_first_off, EngineLiteralEquivalence.TrickyFormulas.
//
// "flag-only arguments" (g_engineLayers.flagOnlyArguments), in evaluateUnusedArguments,
//   evaluateHolePieces and keepCleanPieces.
// Replaces: the evaluation of a skipped step's arguments once the flag is set, and, of a list met
//   again, of the pieces after its first comma that no rewrite changed since they were evaluated.
// Same outcome because:
//   1. Those arguments only tell the flag (as above); once it is set nothing can change it.
//   2. A piece evaluated in the same text without setting the flag sets none when evaluated
//      again; every rewrite moves the kept pieces with it or, where it reaches into them, marks
//      them as a hole to be evaluated again.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/flag_only_arguments_off, the bench row "fuzzer-found long list".
//
// Evaluation of a bracket-free formula text by rewriting it, one operator at a time.
//
// The steps are made exactly as the literal algorithm makes them; what is saved is only work
// whose outcome is provably the same: a rescan resumes where an index could answer differently
// (or at the first skipped name, which must be met again), a pass is skipped where no name of
// its priority can begin, and arguments (argument_evaluation.cpp) and restarts inside them are
// reused by text. The nesting follows function arguments only, at most one level per two bytes
// of text; each level holds one 1024-byte copy and small locals, about 2 KB in all.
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

FlatMessageLog* s_messageLog = nullptr;
int s_depth = 0;  // nesting of evaluateFlat through function arguments
// The outermost evaluation is being made without the arguments of skipped steps: see
// evaluateFlat.
bool s_unusedArgumentsLeft = false;

// A restart met inside an argument's evaluation, whose outcome is stored when the evaluation ends.
PendingState (&s_pending)[PENDING_CAPACITY] = g_evaluationCaches.pending;
std::int32_t& s_pendingCount = g_evaluationCaches.pendingCount;

// After [begin, end) of a text of `length` characters became `k` characters: the clean pieces
// that lay wholly before or after the rewrite are unchanged, those after it only moved; those
// that reach into it join the hole. A list that ran to the end of the text still does; one
// whose bracket the rewrite took is no longer known.
void keepCleanPieces(CleanPieces& clean, std::int32_t begin, std::int32_t end, std::int32_t k,
                     std::int32_t length) {
    if (clean.end < 0 || clean.end <= begin) return;
    if (clean.end <= end && clean.end != length) {
        clean.end = -1;
        return;
    }
    const std::int32_t shift = k - (end - begin);
    // Where a place of the text before the rewrite is after it: a place inside the rewritten
    // range goes to `inside`.
    const auto moved = [&](std::int32_t at, std::int32_t inside) {
        return at < begin ? at : at >= end ? at + shift : inside;
    };
    clean.end += shift;
    const bool hole = clean.holeBegin < clean.holeEnd;
    if (hole) {
        clean.holeBegin = moved(clean.holeBegin, begin);
        clean.holeEnd = moved(clean.holeEnd, begin + k);
    }
    if (clean.comma >= end) {
        clean.comma += shift;
        return;
    }
    // A comma the rewrite took leaves the pieces after the commas that follow it.
    clean.comma = std::min(clean.comma, begin);
    clean.holeBegin = hole ? std::min(clean.holeBegin, begin) : begin;
    clean.holeEnd = hole ? std::max(clean.holeEnd, begin + k) : begin + k;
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
    const std::int32_t k = formatNumberTextCached(value, number, sizeof number);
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
    for (CleanPieces& clean : f.clean) keepCleanPieces(clean, begin, end, k, f.len);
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

const char* findComma(const char* begin, const char* end) {
    return static_cast<const char*>(std::memchr(begin, ',', static_cast<std::size_t>(end - begin)));
}

// The first comma in [begin, end) of the text of f, or `end`. The names that a rescan meets
// again ask about ranges that begin in the same comma-free stretch, so the last stretch found
// is kept for the version of the text it was found in.
std::int32_t firstComma(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (f.commaVersion == f.version && begin >= f.commaFreeFrom && begin <= f.commaFreeTo &&
        (end <= f.commaFreeTo || f.commaFreeToIsComma)) {
        return std::min(end, f.commaFreeTo);
    }
    const char* s = f.text.chars;
    const char* comma = findComma(s + begin, s + end);
    f.commaVersion = f.version;
    f.commaFreeFrom = begin;
    f.commaFreeTo = comma != nullptr ? static_cast<std::int32_t>(comma - s) : end;
    f.commaFreeToIsComma = comma != nullptr;
    return f.commaFreeTo;
}

// Calls `each(p, q)` for every piece [p, q) of [begin, end), split at every comma.
template <typename Each>
void forEachPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end, Each each) {
    const char* s = f.text.chars;
    for (std::int32_t p = begin;;) {
        const char* comma = findComma(s + p, s + end);
        const std::int32_t q = comma != nullptr ? static_cast<std::int32_t>(comma - s) : end;
        each(p, q);
        if (q >= end) break;
        p = q + 1;
    }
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

// A piece whose value is not used is evaluated for the flag alone: not at all where a bound
// proves that it leaves the flag clear. The proof reads the piece as far as it can be a chain;
// in an evaluation where it almost never holds, it stops being tried.
std::int32_t& s_proofsTried = g_evaluationCaches.proofsTried;
std::int32_t& s_proofsHeld = g_evaluationCaches.proofsHeld;
// The proof is tried on the first PROOFS_ALWAYS_TRIED pieces, and after them while it holds for
// at least one piece in PROOF_HELD_ONE_IN. Chosen on bench_engine's adversarial rows: without
// this give-up and the restarts' below, fuzzer-found chains past commas take 1.39x as long,
// fuzzer-found ! and ^ chains 1.30x, fuzzer-found function group 1.29x.
constexpr std::int32_t PROOFS_ALWAYS_TRIED = 64;
constexpr std::int32_t PROOF_HELD_ONE_IN = 8;

void evaluateUnusedPiece(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (g_engineLayers.flagBound && (s_proofsTried < PROOFS_ALWAYS_TRIED ||
                                     s_proofsHeld * PROOF_HELD_ONE_IN >= s_proofsTried)) {
        ++s_proofsTried;
        if (pieceLeavesFlagClear(f.text.chars + begin, end - begin)) {
            ++s_proofsHeld;
            return;
        }
    }
    evaluateArgument(f, begin, end);
}

void evaluateUnusedPieces(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    forEachPiece(f, begin, end,
                 [&](std::int32_t p, std::int32_t q) { evaluateUnusedPiece(f, p, q); });
}

// The pieces of a list ending at `end` that follow its comma at `comma` and reach into the hole
// of `clean`: the others are clean. The hole then holds only what comes before that comma.
void evaluateHolePieces(FlatEvaluation& f, CleanPieces& clean, std::int32_t comma,
                        std::int32_t end) {
    if (clean.holeBegin >= clean.holeEnd) return;
    const char* s = f.text.chars;
    // The first such piece follows the last comma at or before the hole.
    const std::int32_t from =
        clean.holeBegin <= comma ? comma : lastIndexOf(s, comma, clean.holeBegin + 1, ',');
    for (std::int32_t p = from + 1; p - 1 < clean.holeEnd;) {
        const char* next = findComma(s + p, s + end);
        const std::int32_t q = next != nullptr ? static_cast<std::int32_t>(next - s) : end;
        if (q >= clean.holeBegin) evaluateUnusedPiece(f, p, q);
        if (q >= end) break;
        p = q + 1;
    }
    clean.holeEnd = std::min(clean.holeEnd, comma);
}

// The arguments of a step that will be skipped: their values are not used, so only the flag
// can change, and once it is set nothing more can. Of a list whose pieces after its first comma
// were all evaluated in the same text without setting it, only the first piece is left, and those
// that a rewrite has changed since.
void evaluateUnusedArguments(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (s_unusedArgumentsLeft) return;
    if (!g_engineLayers.flagOnlyArguments) {
        evaluateUnusedPieces(f, begin, end);
        return;
    }
    if (g_pointFailed != 0) return;
    const char* s = f.text.chars;
    const std::int32_t comma = firstComma(f, begin, end);
    const bool hasComma = comma < end;
    CleanPieces* clean = f.clean[0].end == end ? &f.clean[0] : &f.clean[1];
    if (clean->end == end && hasComma && comma >= clean->comma) {
        evaluateUnusedPiece(f, begin, comma);
        evaluateHolePieces(f, *clean, comma, end);
    } else {
        evaluateUnusedPieces(f, begin, end);
        if (!hasComma) return;
        if (clean->end != end) {
            // A new end takes the place of the one kept longer.
            clean = &f.clean[f.olderClean];
            f.olderClean ^= 1;
        }
        *clean = {comma, end, 0, 0};
    }
    if (g_pointFailed != 0) return;
    // The first piece is clean too, and it follows a comma when the bracket place holds one.
    if (begin > 0 && s[begin - 1] == ',' && begin - 1 < clean->comma) clean->comma = begin - 1;
}

// The number of comma-separated pieces of [begin, end), counted no further than `limit`.
std::int32_t countArguments(const char* begin, const char* end, std::int32_t limit) {
    std::int32_t count = 1;
    for (const char* p = begin; count < limit; ++p, ++count) {
        p = findComma(p, end);
        if (p == nullptr) return count;
    }
    return count;
}

// Function step at index i; returns whether it was applied.
bool functionStep(FlatEvaluation& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t open = i + g_operatorIndex.nameLength[row];  // whatever character it is
    knowBrackets(f);
    // Only a "(" lowers the count: with none from `open` on, the list runs to the end.
    const bool canClose = f.brackets != 0 && open < openFreeFrom(f);
    const std::int32_t close = canClose ? listCloseFrom(f, open) : f.len;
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
        evaluateUnusedArguments(f, argBegin, argEnd);
    }
    if (!countRight) {
        f.functionError = true;
        appendArgumentCountMessage(row);
    }
    if (f.functionError) return false;
    return replaceRange(f, i, close < f.len ? close + 1 : f.len, applyFunction(row, v));
}

bool isFunction(std::int32_t row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

// A binary step on the running value of a chain, [left, right) giving `value`, where nothing but
// the next step of the chain reads the text in between: no name is skipped in the pass, none
// begins at index 0, and digits neither begin nor end one. Each next step then stands right
// after the right operand, takes the running value's number text as its left operand, and is
// made on the text that holds that number text in place of the operands: so the steps are made
// on the values alone, and only the last number text is written. A step whose value is not
// finite or whose number text would not fit is left to the scan, which makes it as it stands.
// Where restart states are kept (`stride` > 0), the fold stops after each step whose operator
// and right operand span a multiple of `stride` in the length of what follows them: that length
// is the same in every text the step is made on, so two evaluations that meet one state stop at
// the same later states, where the second one finds the outcome the first one kept.
void foldChain(const FlatEvaluation& f, std::int32_t i, std::int32_t row, std::int32_t left,
               std::int32_t& right, double& value, std::int32_t stride) {
    const char* s = f.text.chars;
    const std::int8_t priority = g_operatorTable.rows[row].priority;
    const auto stopsAfter = [&](std::int32_t op, std::int32_t end) {
        return stride > 0 && (f.len - op) / stride != (f.len - end) / stride;
    };
    NumberTextFacts facts = numberTextFacts(value);
    if (!std::isfinite(value) || f.len - (right - left) + facts.length > kTextCapacity ||
        stopsAfter(i, right)) {
        return;
    }
    for (;;) {
        const std::int32_t next = matchOperatorAtIn(s, f.len, right);
        if (next < 0 || g_operatorTable.rows[next].kind != OP_BINARY ||
            g_operatorTable.rows[next].priority != priority) {
            return;
        }
        const std::int32_t operand = right + g_operatorIndex.nameLength[next];
        const std::int32_t nextRight = nextNameIn(s, f.len, operand);
        const double nextValue =
            applyBinary(next, facts.read, readOperandSpanCached(s + operand, s + nextRight));
        if (!std::isfinite(nextValue)) return;
        const NumberTextFacts nextFacts = numberTextFacts(nextValue);
        if (f.len - (nextRight - left) + nextFacts.length > kTextCapacity) return;
        const bool stop = stopsAfter(right, nextRight);
        right = nextRight;
        value = nextValue;
        facts = nextFacts;
        if (stop) return;
    }
}

// Binary step at index i; returns the index where the rewritten range begins, or -1.
// `mayFold`: no name of this pass has been skipped and none begins at index 0; `stride`: see
// foldChain.
std::int32_t binaryStep(FlatEvaluation& f, std::int32_t i, std::int32_t row, bool mayFold,
                        std::int32_t stride) {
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
    std::int32_t right = nextNameIn(s, f.len, i + n);
    const bool onRunningValue = afterRewrite && left == f.rewriteBegin;
    const double a = onRunningValue ? readNumberTextOf(f.rewriteValue, s + left, s + i)
                                    : readOperandSpanCached(s + left, s + i);
    const double b = readOperandSpanCached(s + i + n, s + right);
    double value = applyBinary(row, a, b);
    // Once the left operand is a number text, an index before it answers as it did before: names
    // hold no digit, and only a byte of 0x80 or above after a name rejects it, so the chain is
    // folded from its first step unless the left operand begins with such a byte.
    if (mayFold && g_engineLayers.chainFolding && static_cast<unsigned char>(s[left]) < 0x80 &&
        !index.digitEndsName &&
        (index.digitMask & (1u << (g_operatorTable.rows[row].priority - 1))) == 0 &&
        !isFunction(matchOperatorAtIn(s, f.len, 0))) {
        foldChain(f, i, row, left, right, value, stride);
    }
    // Only the rescan's proof for skipped names asks about the text before the step.
    if (!f.inArgument && f.functionError) keepTextBeforeRewrite(f);
    return replaceRange(f, left, right, value) ? left : -1;
}

// The literal scan goes on at index 1 after every applied step. Every index it passed over
// before the rewritten range, and whose match cannot reach into it, gives the same answer
// again, so the scan may go on from there; a skipped function before it must be met again.
std::int32_t resumeIndex(std::int32_t changedFrom, std::int32_t firstSkipped) {
    return std::max(1, std::min(changedFrom - g_operatorIndex.longestName, firstSkipped));
}

// A skipped name met again evaluates its arguments only for the flag and appends its message
// only where it fits: once the flag is set and no message fits any more, meeting it changes
// nothing, and the rescan need not go back to it.
bool someMessageFits() {
    const std::int32_t shortest = g_operatorIndex.shortestFunctionName;
    return shortest >= 0 && countMessageLength(shortest) <= errorTextRoomCached();
}

bool skippedNamesMatter() {
    return (g_pointFailed == 0 && !s_unusedArgumentsLeft) || someMessageFits();
}

std::int32_t metAgainFrom(std::int32_t firstSkipped) {
    return firstSkipped == std::numeric_limits<std::int32_t>::max() || !g_engineLayers.resumeScan ||
                   skippedNamesMatter()
               ? firstSkipped
               : std::numeric_limits<std::int32_t>::max();
}

// The same after a binary step that rewrote the outermost text from `changedFrom` and moved
// what followed by `shift`: with the flag clear and no message fitting, the names need not be
// met again where that provably finds nothing new (rescanFindsNothingNew).
// `listsRunToTheEnd`: the caller knows that no list of a name from `firstSkipped` on ends early.
// `namesTo`: only the names before it are met again, whose lists end at `listEnd` (-1: the end).
std::int32_t metAgainAfterBinaryStep(
    FlatEvaluation& f, std::int32_t firstSkipped, std::int32_t changedFrom, std::int32_t shift,
    bool listsRunToTheEnd = false, std::int32_t namesTo = std::numeric_limits<std::int32_t>::max(),
    std::int32_t listEnd = -1) {
    const std::int32_t from = metAgainFrom(firstSkipped);
    // Where lists can close early, the proof holds only while the brackets stay where they were.
    const bool listsCanClose = !listsRunToTheEnd && pieceCanCloseList(f, 0, f.len);
    if (from == std::numeric_limits<std::int32_t>::max() || !g_engineLayers.rescanProof ||
        f.inArgument || g_pointFailed != 0 || s_unusedArgumentsLeft ||
        (listsCanClose && (f.rewriteTookClose || f.rewriteTookOpen)) || someMessageFits() ||
        !rescanFindsNothingNew(f, firstSkipped, namesTo, listEnd < 0 ? f.len : listEnd, changedFrom,
                               shift, listsCanClose)) {
        return from;
    }
    return std::numeric_limits<std::int32_t>::max();
}

// Whether the list of the function name at index 0 is the only one that can end early: its
// bracket character is the text's last "(", and every other name that begins within the name
// ends with it ("cos" in "arccos"), so that its list is the same list. So it is for the piece of
// a function group, which the bracket reduction hands over with its name.
bool onlyFrontListCanClose(FlatEvaluation& f, std::int32_t front) {
    const std::int32_t n = g_operatorIndex.nameLength[front];
    if (n >= f.len || f.text.chars[n] != '(' || openFreeFrom(f) != n + 1) return false;
    for (std::int32_t i = 1; i < n; ++i) {
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row >= 0 && i + g_operatorIndex.nameLength[row] != n) return false;
    }
    return true;
}

// A restart inside an argument: the rest of the evaluation depends on the text and the pass
// alone. A state already met gives the outcome at once; a new one is kept until it is known.
// States are kept only while the flag is clear, so that the flag at the end is theirs.
// Keeping them costs a hash and a copy of the text each; in an evaluation where they are
// almost never met again, they stop being kept (what is found changes no outcome).
std::int32_t& s_restartsKept = g_evaluationCaches.restartsKept;
std::int32_t& s_restartsFound = g_evaluationCaches.restartsFound;
// States are kept for the first RESTARTS_ALWAYS_KEPT restarts, and after them while at least one
// in RESTART_FOUND_ONE_IN is found again; chosen with the proofs' give-up above, on the same rows.
constexpr std::int32_t RESTARTS_ALWAYS_KEPT = 1024;
constexpr std::int32_t RESTART_FOUND_ONE_IN = 32;

bool restartsKept() {
    return s_restartsKept <= RESTARTS_ALWAYS_KEPT ||
           s_restartsFound * RESTART_FOUND_ONE_IN >= s_restartsKept;
}

void restartState(FlatEvaluation& f, std::int32_t priority) {
    if (!f.inArgument || !g_engineLayers.outcomeMemo || g_pointFailed != 0 || !restartsKept())
        return;
    const MemoKey key = makeMemoKey(f.text.chars, f.len, static_cast<std::uint8_t>(priority));
    const MemoHit hit = findOutcome(key);
    if (hit.found) {
        ++s_restartsFound;
        if (hit.setsFlag) setPointFailed();
        f.known = true;
        f.knownValue = hit.value;
        return;
    }
    ++s_restartsKept;
    if (s_pendingCount == PENDING_CAPACITY) return;
    const std::int32_t place = keepKeyText(key);
    if (place >= 0) s_pending[s_pendingCount++] = {key, place};
}

// The skipped names of the passes in progress, each pass's above those of the passes it was
// called from: the names a pass skipped before where it stands, in the order met.
SkippedName (&s_skipped)[SKIPPED_CAPACITY] = g_evaluationCaches.skipped;
std::int32_t& s_skippedTop = g_evaluationCaches.skippedTop;

struct SkippedNames {
    std::int32_t base = s_skippedTop;
    bool complete = true;  // every name the pass skipped is listed
    SkippedNames() = default;
    SkippedNames(const SkippedNames&) = delete;
    SkippedNames& operator=(const SkippedNames&) = delete;
    ~SkippedNames() { s_skippedTop = base; }
    void add(std::int32_t at, std::int32_t row) {
        if (s_skippedTop == SKIPPED_CAPACITY) {
            complete = false;
        } else {
            s_skipped[s_skippedTop++] = {static_cast<std::int16_t>(at),
                                         static_cast<std::int16_t>(row)};
        }
    }
};

// Where the scan goes on after a step that rewrote the text from `changedFrom`, the skipped names
// from `from` on being met again (see resumeIndex). Before the reach of the rewrite the only
// indices that make anything happen are those names, so the listed ones are met where they stand
// and the scan goes on from where the rewrite can have changed an answer; the names from there
// on are found again by the scan.
std::int32_t resumeScan(FlatEvaluation& f, SkippedNames& skipped, std::int32_t changedFrom,
                        std::int32_t from) {
    if (!g_engineLayers.resumeScan) {
        // Every name from index 1 on is met again by the scan, and listed again where skipped.
        s_skippedTop = skipped.base;
        return 1;
    }
    const std::int32_t i = resumeIndex(changedFrom, from);
    if (!skipped.complete) return i;
    const std::int32_t limit = changedFrom - g_operatorIndex.longestName;
    while (s_skippedTop > skipped.base && s_skipped[s_skippedTop - 1].at >= limit) --s_skippedTop;
    if (i >= limit) return i;
    const std::int32_t top = s_skippedTop;
    for (std::int32_t k = skipped.base; k < top; ++k) {
        // A meeting only evaluates the arguments for the flag and appends the message.
        if (s_skipped[k].at >= i) functionStep(f, s_skipped[k].at, s_skipped[k].row);
    }
    return limit;
}

void scanPass(FlatEvaluation& f, std::int32_t priority) {
    SkippedNames skipped;
    std::int32_t firstSkipped = std::numeric_limits<std::int32_t>::max();
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (priority - 1));
    const char* passBytes = g_operatorIndex.passBytes[priority - 1];
    for (std::int32_t i = 0; i < f.len && !f.full && !f.known;) {
        // Where no name of this priority can begin, the index is passed over at once, and so is
        // every index up to the next byte that can begin one (the text holds no NUL before its
        // terminator): a long number text the last rewrite wrote among them.
        if (g_engineLayers.passSkipping &&
            (g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])] & bit) ==
                0) {
            ++i;
            i += static_cast<std::int32_t>(std::strcspn(f.text.chars + i, passBytes));
            continue;
        }
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row < 0 || g_operatorTable.rows[row].priority != priority) {
            ++i;
            continue;
        }
        if (!isFunction(row)) {
            constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();
            // Steps folded into one keep no restart states but where the fold stops.
            constexpr std::int32_t kFoldStride = 64;
            const std::int32_t stride =
                f.inArgument && g_engineLayers.outcomeMemo && restartsKept() ? kFoldStride : 0;
            const std::int32_t lengthBefore = f.len;
            const std::int32_t changedFrom = binaryStep(f, i, row, firstSkipped == kNone, stride);
            if (f.full) return;
            // A function name now at index 0 is stepped at once, whatever the pass.
            const std::int32_t front = matchOperatorAtIn(f.text.chars, f.len, 0);
            const std::int32_t shift = f.len - lengthBefore;
            if (isFunction(front) && f.functionError &&
                (firstSkipped == 0 || firstSkipped == kNone) && onlyFrontListCanClose(f, front)) {
                // Up to the first comma after the rewrite, the list of the name at index 0 holds
                // the pieces that the lists after it hold, and after that comma only pieces that
                // did not change: where one is there, it is proven with them. Where none is, its
                // piece that holds the rewrite ends at its closing bracket, and theirs run to the
                // end: it is proven alone, up to its bracket, and they after it, as after any
                // other step. In a later pass, or before any name of this one was skipped, it is
                // the only name met, and is proven alone too. Where a proof fails it is met again
                // as it stands, wherever meeting it can matter. A rewrite that took a ")" may have
                // moved where its list ends: then it is met. The names that end its name have its
                // list: once it is met or proven, meeting them could only add messages.
                const char* s = f.text.chars;
                const std::int32_t n = g_operatorIndex.nameLength[front];
                const bool alone = firstSkipped != 0;
                const char* close = static_cast<const char*>(
                    std::memchr(s + n + 1, ')', static_cast<std::size_t>(f.len - n - 1)));
                const std::int32_t bracket =
                    close != nullptr ? static_cast<std::int32_t>(close - s) : f.len;
                const bool together =
                    !alone && std::memchr(s + changedFrom, ',',
                                          static_cast<std::size_t>(f.len - changedFrom)) != nullptr;
                const bool frontProven =
                    !f.rewriteTookClose &&
                    (together ? metAgainAfterBinaryStep(f, 0, changedFrom, shift, true) == kNone
                              : metAgainAfterBinaryStep(f, 0, changedFrom, shift, true, 1,
                                                        bracket) == kNone);
                if (!frontProven && metAgainFrom(0) != kNone) functionStep(f, 0, front);
                std::int32_t from = kNone;
                if (!alone && !(frontProven && together)) {
                    from = metAgainAfterBinaryStep(f, someMessageFits() ? 1 : n, changedFrom, shift,
                                                   true);
                }
                i = resumeScan(f, skipped, changedFrom, from);
            } else if (isFunction(front) && f.functionError && firstSkipped == kNone &&
                       openFreeFrom(f) == 0) {
                // In a later pass the name at index 0 is the only one met again. With no "(" in
                // the text its list runs to the end: it is proven alone, as in a function group.
                if (metAgainAfterBinaryStep(f, 0, changedFrom, shift, true, 1, f.len) != kNone) {
                    functionStep(f, 0, front);
                }
                i = resumeScan(f, skipped, changedFrom, kNone);
            } else if (isFunction(front) && f.functionError && firstSkipped == 0) {
                // The name skipped at index 0 is met again like the others: where meeting them
                // changes nothing, neither does this step, which is skipped again in any case.
                const std::int32_t from =
                    metAgainAfterBinaryStep(f, firstSkipped, changedFrom, shift);
                if (from != std::numeric_limits<std::int32_t>::max()) functionStep(f, 0, front);
                i = resumeScan(f, skipped, changedFrom, from);
            } else if (isFunction(front) && functionStep(f, 0, front)) {
                i = 1;
            } else {
                i = resumeScan(f, skipped, changedFrom,
                               metAgainAfterBinaryStep(f, firstSkipped, changedFrom, shift));
            }
            if (!f.full) restartState(f, priority);
        } else if (functionStep(f, i, row)) {
            i = resumeScan(f, skipped, i, metAgainFrom(firstSkipped));
            if (!f.full) restartState(f, priority);
        } else {
            firstSkipped = std::min(firstSkipped, i);
            skipped.add(i, row);
            ++i;
        }
    }
}

// Bit p-1 set: a name of priority p may begin somewhere in the text as it stands (which holds no
// NUL before its terminator).
std::uint8_t passMask(const FlatEvaluation& f) {
    if (!g_engineLayers.passSkipping) return 7u;
    std::uint8_t mask = 0;
    if (f.len < 64) {
        // A short text byte by byte: three calls cost more than its bytes.
        for (std::int32_t i = 0; i < f.len; ++i) {
            mask |= g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])];
        }
        return mask & 7u;
    }
    for (int priority = 1; priority <= 3; ++priority) {
        const char* bytes = g_operatorIndex.passBytes[priority - 1];
        if (std::strcspn(f.text.chars, bytes) < static_cast<std::size_t>(f.len)) {
            mask |= static_cast<std::uint8_t>(1u << (priority - 1));
        }
    }
    return mask;
}

double evaluateLevel(ExprText& text, bool inArgument) {
    FlatEvaluation f{text, static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity))};
    std::uint32_t& serial = g_evaluationCaches.serial;
    if (++serial == 0) serial = 1;  // 0 is no evaluation's
    f.serial = serial;
    f.inArgument = inArgument;
    text.chars[f.len] = 0;
    const std::int32_t pendingBase = s_pendingCount;
    if (text.chars[0] == '-') prepend(f, "0");
    if (!f.full && text.chars[0] == '?') prepend(f, "0+");
    // A pass can only step where a name of its priority begins: one for which no byte of the text
    // begins a name makes no step at all. Rewrites bring in nothing but number texts, so the
    // bytes of the text and of number texts tell whether the last pass can.
    const std::uint8_t first = passMask(f);
    const std::uint32_t versionBefore = f.version;
    if (!f.full && (first & 4u) != 0) scanPass(f, 3);
    const std::uint8_t later = f.version == versionBefore ? first : passMask(f);
    const std::uint8_t mask =
        f.full || f.known ? 0 : static_cast<std::uint8_t>(later | g_operatorIndex.numberTextMask);
    if ((mask & 2u) != 0) scanPass(f, 2);
    if ((mask & 1u) != 0 && !f.full && !f.known) scanPass(f, 1);
    double value = f.knownValue;
    if (!f.known) {
        if (text.chars[0] == '?') text.chars[0] = '-';
        // A text that is the last rewrite's number text and nothing else reads as that text of
        // its value does, which a whole value of hundreds of digits is without reading it.
        const bool onlyTheRewrite = f.version > 0 && f.rewriteBegin == 0 && f.rewriteEnd == f.len;
        value = onlyTheRewrite ? readNumberTextOf(f.rewriteValue, text.chars, text.chars + f.len)
                               : readOperandSpanCached(text.chars, text.chars + f.len);
        if (!std::isfinite(value)) setPointFailed();  // e.g. a number text beyond the doubles
    }
    // Every state this evaluation kept was met with the flag clear: what it is now is theirs.
    for (std::int32_t k = pendingBase; k < s_pendingCount; ++k) {
        rememberOutcome(s_pending[k].key, s_pending[k].place, value, g_pointFailed != 0);
    }
    s_pendingCount = pendingBase;
    return value;
}

}  // namespace

void setFlatMessageLog(FlatMessageLog* log) {
    s_messageLog = log;
}

std::int32_t argumentCountMessageLength(std::int32_t row) {
    return countMessageLength(g_operatorIndex.nameLength[row]);
}

bool someArgumentCountMessageFits() {
    return someMessageFits();
}

void appendArgumentCountMessage(std::int32_t row) {
    if (errorTextRoomCached() >= argumentCountMessageLength(row)) {
        appendErrorMessageCached(kCountMessage.c_str(), g_operatorTable.rows[row].name, "\n");
    }
    if (s_messageLog != nullptr) {
        if (s_messageLog->count < FlatMessageLog::CAPACITY) {
            s_messageLog->rows[s_messageLog->count++] = row;
        } else {
            s_messageLog->overflowed = true;
        }
    }
}

namespace {

// `again`: the same text was just evaluated without the unused arguments. What that kept of the
// arguments' outcomes still holds: the same steps rewrite the text the same way, version by
// version.
double evaluateOutermost(ExprText& text, bool again) {
    if (!again) startEvaluationCaches();
    ++s_depth;
    const double value = evaluateLevel(text, false);
    --s_depth;
    return value;
}

}  // namespace

double evaluateFlat(ExprText& text) {
    if (s_depth > 0) {
        // Deeper calls are arguments' copies.
        ++s_depth;
        const double value = evaluateLevel(text, true);
        --s_depth;
        return value;
    }
    forgetErrorTextLength();
    // The arguments of a skipped step are evaluated only for the flag: their values are not used
    // and no text changes with them. So a first evaluation without them gives the value, the
    // text and the messages, and when the steps it does make set the flag, the flag as well;
    // only when they leave it clear is the evaluation made again with them. A step is skipped
    // only for an argument list that holds a comma.
    if (g_engineLayers.flagFirst && g_pointFailed == 0 &&
        std::memchr(text.chars, ',', strnlen(text.chars, kTextCapacity)) != nullptr) {
        const ExprText original = text;
        const std::int32_t messages = errorTextLengthCached();
        const FlatMessageLog logged = s_messageLog != nullptr ? *s_messageLog : FlatMessageLog{};
        s_unusedArgumentsLeft = true;
        const double value = evaluateOutermost(text, false);
        s_unusedArgumentsLeft = false;
        if (g_pointFailed != 0) return value;
        text = original;
        truncateErrorTextCached(messages);
        if (s_messageLog != nullptr) *s_messageLog = logged;
        return evaluateOutermost(text, true);
    }
    return evaluateOutermost(text, false);
}
