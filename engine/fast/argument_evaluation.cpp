// Layers in this file (each in the form: Replaces / Same outcome because / Assumes of the
// vocabulary / Covered by):
//
// "pieces by place" (g_engineLayers.piecesByPlace), in findTopPiece, keepTopPiece, keptPiece and
//   the last piece of evaluateArgument.
// Replaces: the evaluation of an argument piece of the outermost text met again.
// Same outcome because:
//   1. A piece's outcome depends on its text alone (see outcome_memo.cpp); a piece kept for an
//      earlier version is looked for only through rewrites that lay wholly before or after it,
//      which leave its text as it was, moved at most.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/pieces_by_place_off, EngineLiteralEquivalence.FuzzerFoundChains.
//
// "function chains" (g_engineLayers.functionChains), in evaluateArgument, evaluateAfterPrefix
//   and finishAfterPrefix.
// Replaces: the evaluation on copies of every level of a piece that begins with a function name
//   (or a prefix and then one) whose argument is the rest of the piece.
// Same outcome because:
//   1. The function at index 0 is the first step; where its own list runs to the end of the piece
//      (listRunsTo), its argument is the rest of the piece, and the piece's value is the number
//      text of the function's value read back (functionOutcome).
//   2. After a prefix form's step the scan goes on at index 1 of the shorter text, where a fresh
//      evaluation of it passes index 0 over too, unless a name of the first pass begins there.
// Assumes of the vocabulary: every function of the table takes one argument; a function's value
//   is a pure function of its row and argument (checked at run time: isChainFunction).
// Covered by: EngineLayersOff.*/function_chains_off,
//   EngineLiteralEquivalence.RandomFunctionChainsWithBracketsThatDoNotBalance.
//
// "rescan proof" (g_engineLayers.rescanProof), in rescanFindsNothingNew (the argument is in its
//   comment and its steps') with metAgainAfterBinaryStep in flat_evaluation.cpp.
// Replaces: meeting the skipped names again after a binary step of the outermost text.
// Same outcome because:
//   1. With the flag clear and no message fitting, a meeting only evaluates pieces for the flag.
//   2. Of a name's pieces only the one that holds the rewrite changed, and it is a function of
//      the pieces the walk leaves at; where those give what they gave before the rewrite, so does
//      every name's piece, and none sets the flag since none did.
//   3. Where a list ended before the step is known from the text kept from before it; where it
//      may have moved (a rewrite that took a bracket), it must have ended where it ends now.
// Assumes of the vocabulary: functions take one argument; the longest name's length.
// Covered by: EngineLayersOff.*/rescan_proof_off, EngineLiteralEquivalence.FuzzerFoundChains,
//   EngineLiteralEquivalence.RandomRescansWithBracketsThatDoNotBalance.
//
// The evaluation of function arguments: pieces of a text that hold no comma, evaluated on
// copies of their texts, with the outcomes reused where they are provably the same.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/fast/chain_flag_proof.h"
#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_evaluation.h"
#include "engine/fast/flat_state.h"
#include "engine/fast/outcome_memo.h"
#include "engine/fast/primitive_caches.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"

namespace {

// The outcomes of argument pieces of the outermost text, by where they begin: the names that a
// rescan meets again have pieces that end at the same place and are levels of the same chains.
// An entry holds for one version of the text and one end. Each version has its table, by its
// parity: a piece that lies wholly after the last rewrite is the piece of the version before,
// moved, and is found in that version's table.
TopPiece (&s_topPieces)[2][EXPR_TEXT_SIZE] = g_evaluationCaches.topPieces;
std::uint32_t& s_topGeneration = g_evaluationCaches.topGeneration;
// The outermost text as it stood before its last binary step, and the version it was.
char (&s_textBeforeRewrite)[EXPR_TEXT_SIZE] = g_evaluationCaches.textBeforeRewrite;
std::int32_t& s_lengthBeforeRewrite = g_evaluationCaches.lengthBeforeRewrite;
std::uint32_t& s_versionBeforeRewrite = g_evaluationCaches.versionBeforeRewrite;

// The phase under which an evaluation's start is kept. A text that begins with no sign and with
// no name of priority 3 is passed over at index 0 and goes on at index 1: its start is the same
// state as a restart of that pass on the same text, and is kept as one.
std::uint8_t startPhase(const char* s, std::int32_t len) {
    if (s[0] == '-' || s[0] == '?') return 0;
    const std::int32_t row = matchOperatorAtIn(s, len, 0);
    return row >= 0 && g_operatorTable.rows[row].priority == 3 ? 0 : 3;
}

// A piece that is evaluated as a whole: from the memo, or on a copy of its text.
[[gnu::noinline]] double evaluatePiece(const char* src, std::int32_t len) {
    if (len == 0) return 0.0;  // the empty text reads 0 and makes no step
    const bool memo = g_engineLayers.outcomeMemo;
    const MemoKey key = memo ? makeMemoKey(src, len, startPhase(src, len)) : MemoKey{};
    const MemoHit hit = memo ? findOutcome(key) : MemoHit{false, false, 0.0};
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
    if (memo) rememberOutcome(key, keepKeyText(key), value, setsFlag);
    return value;
}

// What a text made of one function name and its argument gives, from the argument's value: the
// function's value is written as a number text, the scan meets no name in it, and the final
// reading reads it back. A pure function of the row and the value, so it is kept by both.
ChainEntry (&s_chainCache)[CHAIN_ENTRIES] = g_evaluationCaches.chainCache;

const ChainEntry& functionOutcome(std::int32_t row, double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t mixed =
        (bits ^ (static_cast<std::uint64_t>(row) << 52)) * 0x9E3779B97F4A7C15ull;
    ChainEntry& entry = s_chainCache[mixed >> 54];
    if (entry.row == row && entry.bits == bits) return entry;
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double result = applyFunction(row, v);
    if (!std::isfinite(result)) setPointFailed();
    char number[330];
    const std::int32_t k = formatNumberTextCached(result, number, sizeof number);
    // Read back as the final reading does, with the '?' at index 0 made a '-' again.
    const bool negative = number[0] == '?';
    if (negative) number[0] = '-';
    const double value = readOperandSpanCached(number, number + k);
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

LevelOutcome applyChainLevel(std::int32_t row, double v) {
    const ChainEntry& entry = functionOutcome(row, v);
    return {entry.value, entry.setsFlag};
}

bool isChainFunction(std::int32_t row) {
    if (row < 0) return false;
    const OperatorEntry& entry = g_operatorTable.rows[row];
    return entry.kind == OP_PREFIX && entry.priority == 3;
}

TopPiece& topPieceAt(std::uint32_t version, std::int32_t begin) {
    return s_topPieces[version & 1][begin];
}

void keepTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end, double value,
                  bool setsFlag) {
    if (!f.inArgument && g_engineLayers.piecesByPlace)
        topPieceAt(f.version, begin) = {s_topGeneration, f.version, end, value, setsFlag};
}

// The outcome kept for [begin, end) of the text as it stood in `version`, looked for back
// through the versions whose rewrites are known: before a rewrite the text is the one before
// it, after it the same moved by the rewrite's shift; a piece that holds a rewrite is new from
// there on. Null where none is kept.
const TopPiece* keptPiece(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                          std::int32_t end) {
    if (!g_engineLayers.piecesByPlace) return nullptr;
    for (std::int32_t back = 0; back < FlatEvaluation::REWRITES_KEPT; ++back) {
        const TopPiece& entry = topPieceAt(version, begin);
        if (entry.generation == s_topGeneration && entry.version == version && entry.end == end) {
            return &entry;
        }
        const FlatEvaluation::Rewrite& rewrite =
            f.rewrites[version % FlatEvaluation::REWRITES_KEPT];
        if (version == 0 || rewrite.version != version ||
            (begin < rewrite.end && end > rewrite.begin)) {
            return nullptr;
        }
        if (begin >= rewrite.end) {
            begin -= rewrite.shift;
            end -= rewrite.shift;
        }
        --version;
    }
    return nullptr;
}

bool findTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value) {
    if (f.inArgument) return false;
    const TopPiece* entry = keptPiece(f, f.version, begin, end);
    if (entry == nullptr) return false;
    if (entry->version != f.version) keepTopPiece(f, begin, end, entry->value, entry->setsFlag);
    if (entry->setsFlag) setPointFailed();
    value = entry->value;
    return true;
}

// The rest of a piece's evaluation once its first step, a one-argument function at `at` (past
// the first character), has been made: the piece up to the function with the number text of
// its value in place of the function. Its scan goes on at index 1, where a fresh evaluation of
// the same text passes index 0 over and goes on too, unless a name of the first pass now
// begins there; then, and when the text would not fit, the piece is evaluated as it stands.
// A sign at the start of the piece had "0" or "0+" written before it (`signRoom` bytes), as it
// is before the same sign of the shorter text.
[[gnu::noinline]] double finishAfterPrefix(const char* piece, std::int32_t len, std::int32_t at,
                                           std::int32_t row, double v, std::int32_t signRoom) {
    const ChainEntry& outcome = functionOutcome(row, v);
    if (outcome.setsFlag) setPointFailed();
    char number[330];
    std::int32_t k = outcome.textLength;
    if (k >= 0) {
        std::memcpy(number, outcome.text, static_cast<std::size_t>(k));
        number[k] = 0;
    } else {
        k = formatNumberTextCached(applyFunction(row, v), number, sizeof number);
    }
    if (at + k + signRoom > FLAT_TEXT_CAPACITY) {
        if (signRoom > 0) return evaluatePiece(piece, len);
        // The rewrite is not made: the point has no value, and the piece is read as it stands.
        setPointFailed();
        const double value = readOperandSpanCached(piece, piece + len);
        if (!std::isfinite(value)) setPointFailed();
        return value;
    }
    ExprText rest;
    std::memcpy(rest.chars, piece, static_cast<std::size_t>(at));
    std::memcpy(rest.chars + at, number, static_cast<std::size_t>(k) + 1);
    const std::int32_t front = matchOperatorAtIn(rest.chars, at + k, 0);
    if (front >= 0 && g_operatorTable.rows[front].priority == 3) return evaluatePiece(piece, len);
    return evaluatePiece(rest.chars, at + k);
}

// A piece in which no argument list can close early whose first step is a one-argument function
// after a first character that begins no step (a sign begins none before the last pass): the
// function's argument is the rest of the piece, a piece of the same text, so it is followed by
// position, and what remains is a short text of its own (see finishAfterPrefix). Gives false
// when the piece has another shape.
bool evaluateAfterPrefix(FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value) {
    const char* s = f.text.chars;
    const std::int32_t len = end - begin;
    const std::int32_t signRoom = s[begin] == '-' ? 1 : s[begin] == '?' ? 2 : 0;
    if (!g_engineLayers.functionChains || len < 2 || len + signRoom > FLAT_TEXT_CAPACITY) {
        return false;
    }
    std::int32_t at = -1;
    std::int32_t row = -1;
    for (std::int32_t k = 0; k < len && at < 0; ++k) {
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(s[begin + k])] & 4u) == 0) {
            continue;
        }
        const std::int32_t r = matchOperatorAtIn(s + begin, len, k);
        if (r >= 0 && g_operatorTable.rows[r].priority == 3) {
            at = k;
            row = r;
        }
    }
    if (at <= 0 || !isChainFunction(row)) return false;
    if (pieceCanCloseList(f, begin, end) &&
        !listRunsTo(f, begin + at + g_operatorIndex.nameLength[row], end)) {
        return false;
    }
    const std::int32_t argBegin = std::min(end, begin + at + g_operatorIndex.nameLength[row] + 1);
    const double v = evaluateArgument(f, argBegin, end);
    value = finishAfterPrefix(s + begin, len, at, row, v, signRoom);
    return true;
}

}  // namespace

// One argument piece [begin, end) of the text of f (it holds no comma), evaluated on a copy of
// its text. In a piece in which no argument list can close early, one that begins with a function
// name is that function applied to the rest of the piece after the character taken as its bracket,
// and so on inward: such a chain is followed here without copying its texts, and the same piece met
// again before the text changes is not evaluated again.
double evaluateArgument(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (g_engineLayers.piecesByPlace && begin == f.pieceBegin && end == f.pieceEnd) {
        if (f.pieceSetsFlag) setPointFailed();
        return f.pieceValue;
    }
    double value = 0.0;
    if (findTopPiece(f, begin, end, value)) return value;
    const char* s = f.text.chars;
    // Where a list can close early, each level's own list must run to the end of the piece.
    const std::int32_t firstRow = begin < end ? matchOperatorAtIn(s + begin, end - begin, 0) : -1;
    const bool mayClose = begin < end && pieceCanCloseList(f, begin, end);
    const bool chain =
        g_engineLayers.functionChains && isChainFunction(firstRow) &&
        (!mayClose || listRunsTo(f, begin + g_operatorIndex.nameLength[firstRow], end));
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    if (!chain) {
        if (!evaluateAfterPrefix(f, begin, end, value))
            value = evaluatePiece(s + begin, end - begin);
    } else {
        constexpr std::int32_t kLongestChain = 256;
        std::int16_t starts[kLongestChain];  // where each level's text begins
        std::uint8_t rows[kLongestChain];
        std::int32_t depth = 0;
        std::int32_t inner = begin;
        bool innerKnown = false;
        // The outermost text keeps its pieces by position: the walk stops at the first level
        // kept there.
        while (depth < kLongestChain && inner < end) {
            if (depth > 0 && findTopPiece(f, inner, end, value)) {
                innerKnown = true;
                break;
            }
            const std::int32_t row = matchOperatorAtIn(s + inner, end - inner, 0);
            if (!isChainFunction(row)) break;
            if (mayClose && !listRunsTo(f, inner + g_operatorIndex.nameLength[row], end)) break;
            starts[depth] = static_cast<std::int16_t>(inner);
            rows[depth++] = static_cast<std::uint8_t>(row);
            inner = std::min(end, inner + g_operatorIndex.nameLength[row] + 1);
        }
        // Inside an argument every level is kept by its text, each as a suffix of the piece's
        // one stored text, and the whole piece may be known already. The levels share their end,
        // so their keys come in one pass, from the innermost out.
        const bool byText = f.inArgument && g_engineLayers.outcomeMemo;
        std::uint32_t hashes[kLongestChain];
        if (byText) {
            SuffixHasher hasher = startSuffixHash(s + end);
            for (std::int32_t k = depth - 1; k >= 0; --k)
                hashes[k] = suffixKey(hasher, s + starts[k], 0).hash;
        }
        const MemoKey pieceKey{s + begin, end - begin, 0, byText ? hashes[0] : 0};
        const MemoHit known = byText ? findOutcome(pieceKey) : MemoHit{false, false, 0.0};
        if (known.found) {
            value = known.value;
            if (known.setsFlag) setPointFailed();
        } else {
            if (!innerKnown && !evaluateAfterPrefix(f, inner, end, value))
                value = evaluatePiece(s + inner, end - inner);
            bool setsFlag = g_pointFailed != 0;
            const std::int32_t place = byText ? keepKeyText(pieceKey) : -1;
            for (std::int32_t k = depth - 1; k >= 0; --k) {
                const LevelOutcome level = applyChainLevel(rows[k], value);
                value = level.value;
                setsFlag = setsFlag || level.setsFlag;
                if (place >= 0) {
                    const MemoKey key{s + starts[k], end - starts[k], 0, hashes[k]};
                    rememberOutcome(key, place + (starts[k] - begin), value, setsFlag);
                }
                keepTopPiece(f, starts[k], end, value, setsFlag);
            }
            if (setsFlag) setPointFailed();
        }
    }
    f.pieceBegin = begin;
    f.pieceEnd = end;
    f.pieceValue = value;
    f.pieceSetsFlag = g_pointFailed != 0;
    keepTopPiece(f, begin, end, value, f.pieceSetsFlag);
    g_pointFailed = before | g_pointFailed;
    return value;
}

std::int8_t knowBrackets(FlatEvaluation& f) {
    if (f.brackets < 0) {
        // Rewrites never bring a bracket in, so a text without one stays without.
        const std::size_t n = static_cast<std::size_t>(f.len);
        const char* s = f.text.chars;
        f.brackets = std::memchr(s, '(', n) != nullptr || std::memchr(s, ')', n) != nullptr;
    }
    return f.brackets;
}

namespace {

// Where the argument list from each place of one version of a text ends. Before q, G(q) counts
// the ")" minus the "(": a scan for the closing bracket from p, whose depth before q is
// G(q) - G(p), ends at the first ")" at or after p with G(q) = G(p) - 1. So one pass from the
// end, keeping the first ")" of each G met, gives every place's end at once. A scan from p ends
// where the scan from the first bracket at or after p does, so only the brackets are listed.
// Kept for the outermost text and for the argument evaluated last, each by serial and version:
// the names met again after a step ask about the same version.
ListEnds (&s_listEnds)[2] = g_evaluationCaches.listEnds;

void workOutListEnds(const char* s, std::int32_t len, ListEnds& ends) {
    std::int16_t* firstCloseOf = g_evaluationCaches.firstCloseOf;  // by G, offset by EXPR_TEXT_SIZE
    std::int32_t g = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    ends.count = 0;
    // The text ends in its NUL, where strcspn stops.
    for (std::int32_t q = static_cast<std::int32_t>(std::strcspn(s, "()")); q < len;
         q += 1 + static_cast<std::int32_t>(std::strcspn(s + q + 1, "()"))) {
        ends.at[ends.count] = static_cast<std::int16_t>(q);
        ends.depthBefore[ends.count++] = static_cast<std::int16_t>(g);
        g += s[q] == ')' ? 1 : -1;
        low = std::min(low, g);
        high = std::max(high, g);
    }
    std::fill(firstCloseOf + (EXPR_TEXT_SIZE + low - 1), firstCloseOf + (EXPR_TEXT_SIZE + high + 1),
              static_cast<std::int16_t>(len));
    for (std::int32_t k = ends.count - 1; k >= 0; --k) {
        const std::int32_t depth = ends.depthBefore[k] + EXPR_TEXT_SIZE;
        if (s[ends.at[k]] == ')') firstCloseOf[depth] = ends.at[k];
        ends.closeFrom[k] = firstCloseOf[depth - 1];
    }
}

std::int32_t closeIn(const ListEnds& ends, std::int32_t open, std::int32_t len) {
    const std::int16_t* next = std::lower_bound(ends.at, ends.at + ends.count, open);
    return next == ends.at + ends.count ? len : ends.closeFrom[next - ends.at];
}

// The ends of the lists in the outermost text as it stood before its last binary step.
ListEnds& s_listEndsBefore = g_evaluationCaches.listEndsBefore;

}  // namespace

std::int32_t listCloseFrom(FlatEvaluation& f, std::int32_t open) {
    if (open >= f.len) return f.len;
    ListEnds& ends = s_listEnds[f.inArgument ? 1 : 0];
    if (ends.serial != f.serial || ends.version != f.version) {
        workOutListEnds(f.text.chars, f.len, ends);
        ends.serial = f.serial;
        ends.version = f.version;
    }
    return closeIn(ends, open, f.len);
}

namespace {

// Whether the list from `open`, a place before the last binary step's rewrite, ended at
// `listEnd` (a closing bracket, or the length of the text) in the text as it stood before that
// step.
bool endedBefore(const FlatEvaluation& f, std::int32_t open, std::int32_t listEnd) {
    ListEnds& ends = s_listEndsBefore;
    if (ends.serial != f.serial || ends.version != s_versionBeforeRewrite) {
        workOutListEnds(s_textBeforeRewrite, s_lengthBeforeRewrite, ends);
        ends.serial = f.serial;
        ends.version = s_versionBeforeRewrite;
    }
    return closeIn(ends, open, s_lengthBeforeRewrite) == listEnd;
}

}  // namespace

bool listRunsTo(FlatEvaluation& f, std::int32_t open, std::int32_t end) {
    // A piece ends before the text does: its copy has no closing bracket where the text's lies
    // at or after its end.
    return open >= end || listCloseFrom(f, open) >= end;
}

bool pieceCanCloseList(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (knowBrackets(f) == 0) return false;
    const char* s = f.text.chars;
    if (f.bracketFreeVersion != f.version) {
        f.bracketFreeFrom = afterLast(f, ')');
        f.bracketFreeVersion = f.version;
    }
    // A list ends early only at a ")" after a "(" of the same piece: where every ")" comes before
    // every "(", the ")" only raise the depth and the "(" never close.
    const std::int32_t lastClose = std::min(end, f.bracketFreeFrom) - 1;
    if (begin >= lastClose || begin >= openFreeFrom(f)) return false;
    const char* open = static_cast<const char*>(
        std::memchr(s + begin, '(', static_cast<std::size_t>(lastClose - begin)));
    return open != nullptr &&
           std::memchr(open + 1, ')', static_cast<std::size_t>(s + end - open - 1)) != nullptr;
}

namespace {

// What a rescan proof knows of the binary step it follows (see rescanFindsNothingNew).
struct RescanStep {
    std::int32_t firstSkipped;  // the skipped names from here on, before namesEnd, are met again
    std::int32_t namesEnd;
    std::int32_t left;           // where the rewrite begins
    std::int32_t shift;          // how much longer the text was before it
    std::int32_t listEnd;        // the end of the list that holds the rewrite
    std::int32_t listEndBefore;  // the same before the step
    std::int32_t lastComma;      // the last comma before the rewrite, from firstSkipped on
    std::int32_t end;            // the first comma after the rewrite, or listEnd
    bool tookBracket;            // the rewrite took a bracket
    bool listsCanClose;
};

// The places where the walks leave, and whether each was reached through a step.
struct RescanExits {
    std::int32_t at[RESCAN_MOST_EXITS];
    // Reached from a name's first piece through at least one step: a piece that another one is a
    // function of, whose value matters, and not only its flag.
    bool stepped[RESCAN_MOST_EXITS];
    std::int32_t count = 0;

    // Lists x once; false when there is no room for it.
    bool add(std::int32_t x, bool throughSteps) {
        for (std::int32_t k = 0; k < count; ++k) {
            if (at[k] == x) {
                stepped[k] = stepped[k] || throughSteps;
                return true;
            }
        }
        if (count == RESCAN_MOST_EXITS) return false;
        stepped[count] = throughSteps;
        at[count++] = x;
        return true;
    }
};

// Where the walks begin: tables.starts, the kept exits first.
struct RescanStarts {
    bool keptStepped[RESCAN_MOST_EXITS] = {};
    std::int32_t keptCount = 0;
    std::int32_t count = 0;
};

// Step 1: the first name of priority 3 at or after each place before the rewrite, and its row
// (tables.nextName, tables.nextRow from firstSkipped to left).
// Relies on: what the rescan before found still holds for the same text and rewrite from where
// it began; after the previous rewrite, below a name that lies, with every byte its finding
// looked at (the longest name's length), before both rewrites.
inline void findNamesBeforeRewrite(FlatEvaluation& f, RescanTables& tables, const RescanStep& r) {
    const char* s = f.text.chars;
    const std::int32_t longest = g_operatorIndex.longestName;
    std::int16_t* nextName = tables.nextName;
    std::int8_t* nextRow = tables.nextRow;
    std::int32_t stop = r.firstSkipped;
    std::int32_t knownFrom = r.firstSkipped;  // every place from here on is known once it is done
    if (tables.keptGeneration == s_topGeneration && tables.keptFrom <= r.firstSkipped) {
        if (tables.keptVersion == f.version && tables.keptUpTo == r.left) {
            stop = r.left;
            knownFrom = tables.keptFrom;
        } else if (tables.keptVersion + 1 == f.version) {
            for (std::int32_t p = std::min(tables.keptUpTo, r.left) - longest - 1;
                 p >= r.firstSkipped; --p) {
                if (nextName[p] == p) {
                    stop = p + 1;
                    knownFrom = tables.keptFrom;
                    break;
                }
            }
        }
    }
    tables.keptGeneration = 0;  // not kept while being rewritten
    std::int32_t next = stop < r.left ? -1 : nextName[stop];
    std::int32_t nextRowHere = stop < r.left ? -1 : nextRow[stop];
    for (std::int32_t p = r.left - 1; p >= stop; --p) {
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(s[p])] & 4u) != 0) {
            const std::int32_t row = matchOperatorAtIn(s, f.len, p);
            if (row >= 0 && g_operatorTable.rows[row].priority == 3) {
                next = p;
                nextRowHere = row;
            }
        }
        nextName[p] = static_cast<std::int16_t>(next);
        nextRow[p] = static_cast<std::int8_t>(nextRowHere);
    }
    tables.keptGeneration = s_topGeneration;
    tables.keptVersion = f.version;
    tables.keptFrom = knownFrom;
    tables.keptUpTo = r.left;
}

// Step 2: the places the walks begin at: the exits of the previous rescan where they still hold,
// then the first piece of each skipped function name, after its bracket character; the names
// whose list holds a comma before the rewrite share one piece, the one after the last such comma.
// Relies on: the previous rescan's walks (one version earlier, a rewrite at or before this one,
// the same names before it, no list that can close) read a text that is unchanged, so they lead
// to those exits again; a name whose list closed before the rewrite meets only pieces that did
// not change. Gives false where a list the proof relies on may have moved (a rewrite that took a
// bracket) or closes after the rewrite but before `end`, so that the name has another piece.
inline bool findWalkStarts(FlatEvaluation& f, RescanTables& tables, KeptExits& kept,
                           const RescanStep& r, RescanStarts& starts) {
    const std::int16_t* nextName = tables.nextName;
    const std::int8_t* nextRow = tables.nextRow;
    const bool goOn = !r.listsCanClose && kept.generation == s_topGeneration &&
                      kept.version + 1 == f.version && kept.from == r.firstSkipped &&
                      kept.lastComma == r.lastComma && kept.left <= r.left &&
                      kept.namesEnd <= r.namesEnd;
    starts.keptCount = goOn ? kept.count : 0;
    kept.generation = 0;  // kept again once this rescan's exits are all known
    for (std::int32_t k = 0; k < starts.keptCount; ++k) {
        starts.keptStepped[starts.count] = kept.stepped[k];
        tables.starts[starts.count++] = static_cast<std::int16_t>(kept.exits[k]);
    }
    bool shared = false;
    const std::int32_t namesFrom = goOn ? std::max(r.firstSkipped, kept.namesEnd) : r.firstSkipped;
    // From one name to the next.
    for (std::int32_t i = namesFrom < r.left ? nextName[namesFrom] : -1; i >= 0 && i < r.namesEnd;
         i = i + 1 < r.left ? nextName[i + 1] : -1) {
        if (!isChainFunction(nextRow[i])) continue;
        const std::int32_t open = i + g_operatorIndex.nameLength[nextRow[i]];
        if (r.tookBracket && !endedBefore(f, open, r.listEndBefore)) return false;
        if (r.listsCanClose) {
            const std::int32_t close = listCloseFrom(f, open);
            if (close < r.left) continue;
            if (close < r.end) return false;
        }
        const std::int32_t first = std::min(f.len, open + 1);
        if (first <= r.lastComma) {
            shared = true;
        } else {
            tables.starts[starts.count++] = static_cast<std::int16_t>(first);
        }
    }
    if (shared) tables.starts[starts.count++] = static_cast<std::int16_t>(r.lastComma + 1);
    return true;
}

// Step 3: from each start, the walk into the argument of the function that the piece begins
// with (after a prefix that begins no name, too), until it reaches what the rewrite decides or a
// piece of another form; where it leaves is an exit.
// Relies on: a piece from p up to `end` is a function of the piece from d(p) alone, and where
// everything that decides d(p) and that function stands before the rewrite, both are what they
// were before it; a place walked before (seen with this rescan's mark) leads to an exit listed
// already. Gives false when there are more exits than room.
inline bool walkToExits(FlatEvaluation& f, RescanTables& tables, const RescanStep& r,
                        const RescanStarts& starts, RescanExits& exits) {
    const char* s = f.text.chars;
    const std::int32_t longest = g_operatorIndex.longestName;
    const std::int16_t* nextName = tables.nextName;
    const std::int8_t* nextRow = tables.nextRow;
    std::uint32_t* seen = tables.seen;
    const std::uint32_t seenMark = tables.seenMark;
    for (std::int32_t k = 0; k < starts.count; ++k) {
        std::int32_t x = tables.starts[k];
        bool throughSteps = k < starts.keptCount && starts.keptStepped[k];
        for (;;) {
            if (x >= r.left) {
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            if (seen[x] == seenMark) {
                // Walked before, to an exit already listed: x itself, or one past a step from x.
                for (std::int32_t e = 0; e < exits.count && throughSteps; ++e) {
                    if (exits.at[e] == x) exits.stepped[e] = true;
                }
                break;
            }
            seen[x] = seenMark;
            const std::int32_t q = nextName[x];
            if (q < 0 || q + longest + 1 > r.left) {
                // Decided by what the rewrite changed.
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            // The prefix form, unless the piece is evaluated as it stands because a name of
            // priority 3 begins the prefix with the function's number text after it. The number
            // text holds no letter (the value is finite where the piece did not set the flag), so
            // such a name lies within the prefix and would begin at x too, unless the name that x
            // begins is longer and hides it; that name begins the prefix too where it fits in it,
            // and is then the one found there. A piece of another form depends on all of its text:
            // the walk leaves there too.
            const std::int32_t atX = q > x ? matchOperatorAtIn(s, f.len, x) : -1;
            if (!isChainFunction(nextRow[x]) ||
                (q > x && atX >= 0 && g_operatorIndex.nameLength[atX] > q - x) ||
                (r.listsCanClose &&
                 !listRunsTo(f, q + g_operatorIndex.nameLength[nextRow[x]], r.end)) ||
                (r.tookBracket &&
                 !endedBefore(f, q + g_operatorIndex.nameLength[nextRow[x]], r.listEndBefore))) {
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            x = std::min(r.end, q + g_operatorIndex.nameLength[nextRow[x]] + 1);
            throughSteps = true;
        }
    }
    return true;
}

// Step 4: where the pieces that now run to `end` ended before the rewrite.
// Relies on: a rewrite whose operands held commas merged pieces: those that now run to the comma
// after it ran to the first comma it took, which only the text kept from before it tells. Gives
// false where that text is not kept.
inline bool findEndBeforeRewrite(const RescanStep& r, bool textBeforeKept, std::int32_t& endBefore,
                                 bool rewriteTookComma) {
    endBefore = r.end - r.shift;
    if (!rewriteTookComma) return true;
    if (!textBeforeKept || r.listEnd - r.shift > s_lengthBeforeRewrite) return false;
    const char* taken = static_cast<const char*>(std::memchr(
        s_textBeforeRewrite + r.left, ',', static_cast<std::size_t>(r.listEnd - r.shift - r.left)));
    endBefore = taken != nullptr ? static_cast<std::int32_t>(taken - s_textBeforeRewrite)
                                 : r.listEnd - r.shift;
    return true;
}

// Step 5: every exit whose value matters gives what it gave before the rewrite, and none sets the
// flag, now or then. The places met are evaluated in the current text, as the meetings would.
// Relies on: an exit that is a name's changed piece itself, and no function's argument, matters
// only by its flag, which a bound may prove clear; a ")" that is the text's last byte, with no
// "(" after the exits, changes nothing in an evaluation but a byte of room (it begins and ends no
// name, reads as no digit, and the step that reaches it takes it with its operand), so the
// longer pieces, those that the names' rescan evaluates too, may be compared in place of the
// shorter.
inline bool exitsGiveWhatTheyGave(FlatEvaluation& f, const RescanStep& r, const RescanExits& exits,
                                  std::int32_t endBefore, bool textBeforeKept) {
    const char* s = f.text.chars;
    bool compared[RESCAN_MOST_EXITS];
    for (std::int32_t k = 0; k < exits.count; ++k) {
        compared[k] = exits.stepped[k] || !g_engineLayers.flagBound ||
                      !pieceLeavesFlagClear(s + exits.at[k], r.end - exits.at[k]);
    }
    std::int32_t pieceEnd = r.end;
    std::int32_t pieceEndBefore = endBefore;
    std::int32_t firstExit = f.len;
    for (std::int32_t k = 0; k < exits.count; ++k) firstExit = std::min(firstExit, exits.at[k]);
    if (!r.listsCanClose && r.end + 1 == f.len && s[r.end] == ')' && openFreeFrom(f) <= firstExit &&
        textBeforeKept && endBefore + 1 == s_lengthBeforeRewrite &&
        s_textBeforeRewrite[endBefore] == ')') {
        pieceEnd = r.end + 1;
        pieceEndBefore = endBefore + 1;
    }
    // What each exit gave before the rewrite: kept by place for the piece to the same comma, or
    // else evaluated on the text as it stood then, without touching the flag.
    TopPiece before[RESCAN_MOST_EXITS];
    for (std::int32_t k = 0; k < exits.count; ++k) {
        if (!compared[k]) continue;
        if (const TopPiece* entry = keptPiece(f, f.version - 1, exits.at[k], pieceEndBefore)) {
            before[k] = *entry;
            continue;
        }
        if (!textBeforeKept || pieceEndBefore > s_lengthBeforeRewrite ||
            exits.at[k] > pieceEndBefore) {
            return false;
        }
        const unsigned char flag = g_pointFailed;
        g_pointFailed = 0;
        before[k].value =
            evaluatePiece(s_textBeforeRewrite + exits.at[k], pieceEndBefore - exits.at[k]);
        before[k].setsFlag = g_pointFailed != 0;
        g_pointFailed = flag;
    }
    for (std::int32_t k = 0; k < exits.count; ++k) {
        if (!compared[k]) continue;
        const double value = evaluateArgument(f, exits.at[k], pieceEnd);
        if (g_pointFailed != 0 || before[k].setsFlag ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(before[k].value)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The rescan after a rewrite from `left` of the outermost text would meet every skipped name
// from `firstSkipped` on, before `namesTo`, again. With the flag clear and no message fitting,
// meeting a name only evaluates the pieces of its list for the flag, and of those only the one
// that holds the rewrite has changed: the piece after the last comma before the rewrite, or,
// where the list holds none, its first piece. Such a piece is a function of the pieces that the
// walks through its functions' arguments leave at (steps 1 to 3); where those give what they gave
// before the rewrite (steps 4 and 5), so does every name's piece, and none sets the flag, since
// none did. Where lists can close early (`listsCanClose`) and the rewrite took no bracket, the
// brackets stand as they stood, and a list ends where it ended. Gives whether that holds.
bool rescanFindsNothingNew(FlatEvaluation& f, std::int32_t firstSkipped, std::int32_t namesTo,
                           std::int32_t listEnd, std::int32_t left, std::int32_t shift,
                           bool listsCanClose) {
    const char* s = f.text.chars;
    RescanStep r;
    r.firstSkipped = firstSkipped;
    r.namesEnd = std::min(namesTo, left - g_operatorIndex.longestName);
    r.left = left;
    r.shift = shift;
    r.listEnd = listEnd;
    r.listsCanClose = listsCanClose;
    if (firstSkipped >= r.namesEnd || left >= listEnd || f.version == 0) return false;
    // A rewrite that took a bracket may have moved where lists ended before it: each list the
    // proof relies on must have run to the end then too.
    r.tookBracket = f.rewriteTookClose || f.rewriteTookOpen;
    if (r.tookBracket && s_versionBeforeRewrite != f.version - 1) return false;
    r.listEndBefore = listEnd == f.len ? s_lengthBeforeRewrite : listEnd - shift;
    // A name whose list holds a comma before the rewrite meets the pieces it met before and the
    // one piece after the last such comma, the same for all of them.
    r.lastComma = lastIndexOf(s, firstSkipped, left, ',');
    const char* comma = static_cast<const char*>(
        std::memchr(s + left, ',', static_cast<std::size_t>(listEnd - left)));
    r.end = comma != nullptr ? static_cast<std::int32_t>(comma - s) : listEnd;
    RescanTables& tables = g_evaluationCaches.rescan;
    if (++tables.seenMark == 0) {
        std::memset(tables.seen, 0, sizeof tables.seen);
        tables.seenMark = 1;
    }
    findNamesBeforeRewrite(f, tables, r);
    // A rescan of one name (the name of a function group, proven before the names after it)
    // keeps its exits apart from the rescans of the others.
    KeptExits& kept = tables.kept[r.namesEnd <= firstSkipped + 1 ? 1 : 0];
    RescanStarts starts;
    if (!findWalkStarts(f, tables, kept, r, starts)) return false;
    RescanExits exits;
    if (!walkToExits(f, tables, r, starts, exits)) return false;
    kept.generation = s_topGeneration;
    kept.version = f.version;
    kept.from = firstSkipped;
    kept.lastComma = r.lastComma;
    kept.left = left;
    kept.namesEnd = r.namesEnd;
    kept.count = exits.count;
    std::copy(exits.at, exits.at + exits.count, kept.exits);
    std::copy(exits.stepped, exits.stepped + exits.count, kept.stepped);
    const bool textBeforeKept = s_versionBeforeRewrite == f.version - 1;
    std::int32_t endBefore = 0;
    if (!findEndBeforeRewrite(r, textBeforeKept, endBefore, f.rewriteTookComma)) return false;
    return exitsGiveWhatTheyGave(f, r, exits, endBefore, textBeforeKept);
}

void keepTextBeforeRewrite(const FlatEvaluation& f) {
    std::memcpy(s_textBeforeRewrite, f.text.chars, static_cast<std::size_t>(f.len) + 1);
    s_lengthBeforeRewrite = f.len;
    s_versionBeforeRewrite = f.version;
}
