// Accelerator "function chains" (switch functionChains), in evaluateFunctionChain,
//   evaluateAfterPrefix and finishAfterPrefix: the core's hook evaluatePieceInPlace, which
//   evaluateArgument tries on every piece. It asks for the outermost text's pieces by place
//   through the hooks findTopPiece and keepTopPiece (pieces by place), and for the levels' outcomes
//   by text through findText, keepKeyText and rememberText (outcome memo).
// Replaces: the evaluation on copies of every level of a piece that begins with a function name
//   whose argument is the rest of the piece, or the rest but for the ")" that ends the piece and
//   closes the function's list; and of a piece that begins with a prefix and then such a
//   function, whose list may also close before the piece ends.
// Same outcome because:
//   1. The function at index 0 is the first step; where its own list runs to the end of the piece
//      (listRunsTo), its argument is the rest of the piece, and the piece's value is the number
//      text of the function's value read back (functionOutcome). Where the list closes at the
//      piece's last byte instead (levelArgumentEnd), the argument is the rest before it, and the
//      step replaces the whole piece, that ")" with it: the same number text is all that is
//      left. A piece holds no comma, so the one argument is always the count.
//   2. After a prefix form's step the scan goes on at index 1 of the shorter text: the prefix,
//      the number text, and whatever followed the list's ")". A fresh evaluation of that text
//      passes index 0 over too, unless a name of the first pass begins there.
// Assumes of the vocabulary: every function of the table takes one argument and is of the first
//   pass (checked at compile time, below); a function's value is a pure function of its row and
//   argument.
// Covered by: EngineLayersOff.*/function_chains_off,
//   EngineLiteralEquivalence.RandomFunctionChainsWithBracketsThatDoNotBalance,
//   EngineLiteralEquivalence.RandomChainLevelsClosedByTheirOwnBracket,
//   EngineLiteralEquivalence.RandomPrefixLevelsWithBytesAfterTheirLists,
//   EngineLiteralEquivalence.RandomShortFormulas.
#include "engine/fast/accelerators/function_chains.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/fast/core/primitive_caches.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"
#include "engine/vocabulary_facts.h"

static_assert(vocabulary::everyFunctionTakesOneArgumentInTheFirstPass(),
              "the function chains rely on every function taking one argument, in the first pass");

namespace {

// What a text made of one function name and its argument gives, from the argument's value: the
// function's value is written as a number text, the scan meets no name in it, and the final
// reading reads it back. A pure function of the row and the value, so it is kept by both.
const ChainEntry& functionOutcome(EngineContext& c, std::int32_t row, double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t mixed =
        (bits ^ (static_cast<std::uint64_t>(row) << 52)) * 0x9E3779B97F4A7C15ull;
    ChainEntry& entry = c.chains->entries[mixed >> 54];
    if (entry.row == row && entry.bits == bits) return entry;
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double result = applyFunction(row, v);
    if (!std::isfinite(result)) setPointFailed();
    char number[330];
    const std::int32_t k = formatNumberTextCached(c.core.primitives, result, number, sizeof number);
    // Read back as the final reading does, with the '?' at index 0 made a '-' again.
    const bool negative = number[0] == '?';
    if (negative) number[0] = '-';
    const double value = readOperandSpanCached(c.core.primitives, number, number + k);
    if (negative) number[0] = '?';
    if (!std::isfinite(value)) setPointFailed();
    entry.bits = bits;
    entry.row = row;
    entry.value = value;
    entry.setsFlag = g_pointFailed != 0;
    entry.textLength =
        k < static_cast<std::int32_t>(sizeof entry.text) ? static_cast<std::int8_t>(k) : -1;
    if (entry.textLength >= 0) std::memcpy(entry.text, number, static_cast<std::size_t>(k));
    g_pointFailed = before;
    return entry;
}

struct LevelOutcome {
    double value;
    bool setsFlag;
};

LevelOutcome applyChainLevel(EngineContext& c, std::int32_t row, double v) {
    const ChainEntry& entry = functionOutcome(c, row, v);
    return {entry.value, entry.setsFlag};
}

// The rest of a piece's evaluation once its first step, a one-argument function at `at` (past
// the first character), has been made: the piece up to the function with the number text of
// its value in place of the function and its list, and after it what followed the list's ")"
// (`after`, `afterLength` bytes; none where the list ran to the end of the piece). Its scan
// goes on at index 1, where a fresh evaluation of the same text passes index 0 over and goes on
// too, unless a name of the first pass now begins there; then, and when the text would not
// fit, the piece is evaluated as it stands.
// A sign at the start of the piece had "0" or "0+" written before it (`signRoom` bytes), as it
// is before the same sign of the shorter text.
[[gnu::noinline]] double finishAfterPrefix(EngineContext& c, const char* piece, std::int32_t len,
                                           std::int32_t at, std::int32_t row, double v,
                                           std::int32_t signRoom, const char* after,
                                           std::int32_t afterLength) {
    const ChainEntry& outcome = functionOutcome(c, row, v);
    if (outcome.setsFlag) setPointFailed();
    char number[330];
    std::int32_t k = outcome.textLength;
    if (k >= 0) {
        std::memcpy(number, outcome.text, static_cast<std::size_t>(k));
        number[k] = 0;
    } else {
        k = formatNumberTextCached(c.core.primitives, applyFunction(row, v), number, sizeof number);
    }
    if (at + k + afterLength + signRoom > FLAT_TEXT_CAPACITY) {
        if (signRoom > 0) return evaluatePiece(c, piece, len);
        // The rewrite is not made: the point has no value, and the piece is read as it stands.
        setPointFailed();
        const double value = readOperandSpanCached(c.core.primitives, piece, piece + len);
        if (!std::isfinite(value)) setPointFailed();
        return value;
    }
    ExprText rest;
    std::memcpy(rest.chars, piece, static_cast<std::size_t>(at));
    std::memcpy(rest.chars + at, number, static_cast<std::size_t>(k));
    std::memcpy(rest.chars + at + k, after, static_cast<std::size_t>(afterLength));
    const std::int32_t restLength = at + k + afterLength;
    rest.chars[restLength] = 0;
    const std::int32_t front = matchOperatorAtIn(rest.chars, restLength, 0);
    if (front >= 0 && g_operatorTable.rows[front].priority == 3)
        return evaluatePiece(c, piece, len);
    return evaluatePiece(c, rest.chars, restLength);
}

// A piece whose first step is a one-argument function after a first character that begins no
// step (a sign begins none before the last pass): the function's argument is the rest of the
// piece, or its list up to the ")" that closes it early, a piece of the same text, so it is
// followed by position, and what remains is a short text of its own (see finishAfterPrefix).
// Gives false when the piece has another shape.
bool evaluateAfterPrefix(FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value) {
    const char* s = f.text.chars;
    const std::int32_t len = end - begin;
    const std::int32_t signRoom = s[begin] == '-' ? 1 : s[begin] == '?' ? 2 : 0;
    if (!f.c.layers.functionChains || len < 2 || len + signRoom > FLAT_TEXT_CAPACITY) {
        return false;
    }
    std::int32_t at = -1;
    std::int32_t row = -1;
    for (std::int32_t k = 0; k < len && at < 0; ++k) {
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(s[begin + k])] & 4u) == 0)
            continue;
        const std::int32_t r = matchOperatorAtIn(s + begin, len, k);
        if (r >= 0 && g_operatorTable.rows[r].priority == 3) {
            at = k;
            row = r;
        }
    }
    if (at <= 0 || !isOneArgumentFunction(row)) return false;
    // The function's list runs to the end of the piece, or closes before it: then its ")" goes
    // with the step, and what follows it stays after the number text.
    const std::int32_t open = begin + at + g_operatorIndex.nameLength[row];
    const std::int32_t argEnd =
        pieceCanCloseList(f, begin, end) ? std::min(end, listCloseFrom(f, open)) : end;
    const std::int32_t afterBegin = argEnd < end ? argEnd + 1 : end;
    const std::int32_t argBegin = std::min(argEnd, open + 1);
    const double v = evaluateArgument(f, argBegin, argEnd);
    value = finishAfterPrefix(f.c, s + begin, len, at, row, v, signRoom, s + afterBegin,
                              end - afterBegin);
    return true;
}

// Where the argument of the level [inner, levelEnd), whose first step is the function of `row` at
// its start, ends, in a piece where a list can close early: at the level's end, where the
// function's list runs there; at its last byte, where the list closes there, a ")" that the step
// takes with it; -1 where the level has another shape.
std::int32_t levelArgumentEnd(FlatEvaluation& f, std::int32_t inner, std::int32_t levelEnd,
                              std::int32_t row) {
    const std::int32_t open = inner + g_operatorIndex.nameLength[row];
    if (open >= levelEnd) return levelEnd;
    const std::int32_t close = listCloseFrom(f, open);
    if (close >= levelEnd) return levelEnd;
    return open + 1 < levelEnd && close == levelEnd - 1 ? levelEnd - 1 : -1;
}

bool evaluateFunctionChain(FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value) {
    const AcceleratorHooks& hooks = f.c.hooks;
    const char* s = f.text.chars;
    // Where a list can close early, each level's own list must run to the end of its level, or
    // close at its last byte.
    const std::int32_t firstRow = begin < end ? matchOperatorAtIn(s + begin, end - begin, 0) : -1;
    const bool mayClose = begin < end && pieceCanCloseList(f, begin, end);
    const bool chain = f.c.layers.functionChains && isOneArgumentFunction(firstRow) &&
                       (!mayClose || levelArgumentEnd(f, begin, end, firstRow) >= 0);
    if (!chain) return evaluateAfterPrefix(f, begin, end, value);
    constexpr std::int32_t kLongestChain = 256;
    std::int16_t starts[kLongestChain];  // where each level's text begins
    std::int16_t ends[kLongestChain];    // and where it ends
    std::uint8_t rows[kLongestChain];
    std::int32_t depth = 0;
    std::int32_t inner = begin;
    std::int32_t innerEnd = end;
    bool innerKnown = false;
    // The outermost text keeps its pieces by position: the walk stops at the first level
    // kept there.
    while (depth < kLongestChain && inner < innerEnd) {
        if (depth > 0 && hooks.findTopPiece != nullptr &&
            hooks.findTopPiece(f, inner, innerEnd, value)) {
            innerKnown = true;
            break;
        }
        const std::int32_t row = matchOperatorAtIn(s + inner, innerEnd - inner, 0);
        if (!isOneArgumentFunction(row)) break;
        const std::int32_t argumentEnd =
            mayClose ? levelArgumentEnd(f, inner, innerEnd, row) : innerEnd;
        if (argumentEnd < 0) break;
        starts[depth] = static_cast<std::int16_t>(inner);
        ends[depth] = static_cast<std::int16_t>(innerEnd);
        rows[depth++] = static_cast<std::uint8_t>(row);
        inner = std::min(argumentEnd, inner + g_operatorIndex.nameLength[row] + 1);
        innerEnd = argumentEnd;
    }
    // Inside an argument the levels that end where the piece does are kept by their texts, each
    // as a suffix of the piece's one stored text, and the whole piece may be known already. Their
    // keys come in one pass, from the innermost of them out. A level inside one that ended in its
    // own ")" is a text of its own, which is not kept.
    const bool byText = f.inArgument && f.c.layers.outcomeMemo && hooks.findText != nullptr;
    std::int32_t keptLevels = 0;
    while (keptLevels < depth && ends[keptLevels] == end) ++keptLevels;
    std::uint32_t hashes[kLongestChain];
    if (byText) {
        SuffixHasher hasher = startSuffixHash(s + end);
        for (std::int32_t k = keptLevels - 1; k >= 0; --k)
            hashes[k] = suffixKey(hasher, s + starts[k], 0).hash;
    }
    const MemoKey pieceKey{s + begin, end - begin, 0, byText ? hashes[0] : 0};
    const MemoHit known = byText ? hooks.findText(f.c, pieceKey) : MemoHit{false, false, 0.0};
    if (known.found) {
        value = known.value;
        if (known.setsFlag) setPointFailed();
    } else {
        if (!innerKnown && !evaluateAfterPrefix(f, inner, innerEnd, value))
            value = evaluatePiece(f.c, s + inner, innerEnd - inner);
        bool setsFlag = g_pointFailed != 0;
        const std::int32_t place = byText ? hooks.keepKeyText(f.c, pieceKey) : -1;
        for (std::int32_t k = depth - 1; k >= 0; --k) {
            const LevelOutcome level = applyChainLevel(f.c, rows[k], value);
            value = level.value;
            setsFlag = setsFlag || level.setsFlag;
            if (place >= 0 && k < keptLevels) {
                const MemoKey key{s + starts[k], end - starts[k], 0, hashes[k]};
                hooks.rememberText(f.c, key, place + (starts[k] - begin), value, setsFlag);
            }
            if (hooks.keepTopPiece != nullptr)
                hooks.keepTopPiece(f, starts[k], ends[k], value, setsFlag);
        }
        if (setsFlag) setPointFailed();
    }
    return true;
}

}  // namespace

void registerFunctionChains(AcceleratorHooks& hooks) {
    hooks.evaluatePieceInPlace = evaluateFunctionChain;
}
