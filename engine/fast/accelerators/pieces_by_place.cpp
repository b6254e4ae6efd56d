// Accelerator "pieces by place" (switch piecesByPlace), in findPieceByPlace and keepPieceByPlace
//   (the core's hooks findPiece and keepPiece, with which evaluateArgument begins and ends),
//   findTopPiece, keepTopPiece and keptPiece (the hooks findTopPiece, keepTopPiece and
//   topPieceBefore, which the function chains and the rescan proof ask).
// Replaces: the evaluation of an argument piece of the outermost text met again, and of a piece
//   that ends like a longer one from the same place but for closing brackets.
// Same outcome because:
//   1. A piece's outcome depends on its text alone (see outcome_memo.cpp); a piece kept for an
//      earlier version is looked for only through rewrites that lay wholly before or after it,
//      which leave its text as it was, moved at most.
//   2. A text and the same text with closing brackets after it, evaluated side by side, differ
//      at every step only by such brackets at the end: no name begins or ends in them, an
//      operand and the final reading stop at a ")", and a list that runs to the end of the
//      shorter text ends at one of them or at the end of the longer, so that its last argument
//      differs from the shorter's in the same way again (and so on inward), and the rewrite
//      leaves some of the brackets or none. So both make the same steps with the same values,
//      the longer one in texts at least as long: where it left the flag clear, none of its
//      rewrites was refused for the capacity, nor any of the shorter one's.
// Assumes of the vocabulary: no name begins or ends with ")" (checked at compile time, below).
// Covered by: EngineLayersOff.*/pieces_by_place_off, EngineLiteralEquivalence.FuzzerFoundChains,
//   EngineLiteralEquivalence.RandomLastPiecesThatEndInClosingBrackets.
#include "engine/fast/accelerators/pieces_by_place.h"

#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/operator_index.h"
#include "engine/vocabulary_facts.h"

static_assert(vocabulary::noNameBeginsOrEndsWithAny(")"),
              "pieces by place relies on no name beginning or ending with ')'");

namespace {

// The outcomes of argument pieces of the outermost text, by where they begin: the names that a
// rescan meets again have pieces that end at the same place and are levels of the same chains.
// An entry holds for one version of the text and one end. Each version has its table, by its
// parity: a piece that lies wholly after the last rewrite is the piece of the version before,
// moved, and is found in that version's table.
inline TopPiece& topPieceAt(PiecesState& c, std::uint32_t version, std::int32_t begin) {
    return c.topPieces[version & 1][begin];
}

inline void keepTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                         double value, bool setsFlag) {
    if (!f.inArgument && f.c.layers.piecesByPlace)
        topPieceAt(*f.c.pieces, f.version, begin) = {f.c.pieces->generation, f.version, end, value,
                                                     setsFlag};
}

// Back one rewrite at a time, as far as the rewrites are kept.
const TopPiece* keptPiece(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                          std::int32_t end) {
    if (!f.c.layers.piecesByPlace) return nullptr;
    const PiecesState& state = *f.c.pieces;
    for (std::int32_t back = 0; back < PiecesState::REWRITES_KEPT; ++back) {
        const TopPiece& entry = topPieceAt(*f.c.pieces, version, begin);
        if (entry.generation == state.generation && entry.version == version && entry.end == end) {
            return &entry;
        }
        const TopRewrite& rewrite = state.rewrites[version % PiecesState::REWRITES_KEPT];
        if (version == 0 || rewrite.generation != state.generation || rewrite.version != version ||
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

// The skipped names met again after a step have lists that end at the ")" of a tail one after
// another, the outermost first: their last pieces begin at the same comma, and each is the one
// before it with a ")" less.
const TopPiece* keptLongerPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (!f.c.layers.piecesByPlace) return nullptr;
    const TopPiece& entry = topPieceAt(*f.c.pieces, f.version, begin);
    if (entry.generation != f.c.pieces->generation || entry.version != f.version ||
        entry.setsFlag || entry.end <= end) {
        return nullptr;
    }
    constexpr unsigned char kClose = ')';
    if (g_operatorIndex.endsName[kClose] || g_operatorIndex.priorityMask[kClose] != 0)
        return nullptr;
    const char* s = f.text.chars;
    for (std::int32_t k = end; k < entry.end; ++k)
        if (s[k] != ')') return nullptr;
    return &entry;
}

bool findTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value) {
    if (f.inArgument) return false;
    const TopPiece* entry = keptPiece(f, f.version, begin, end);
    // Most pieces met are kept with their own end or not at all: the longer one is looked for
    // only where one of this version is kept.
    if (entry == nullptr) {
        const TopPiece& kept = topPieceAt(*f.c.pieces, f.version, begin);
        if (kept.end > end && kept.version == f.version) entry = keptLongerPiece(f, begin, end);
    }
    if (entry == nullptr) return false;
    if (entry->version != f.version) keepTopPiece(f, begin, end, entry->value, entry->setsFlag);
    if (entry->setsFlag) setPointFailed();
    value = entry->value;
    return true;
}

// The outcome of [begin, end) where it is known by place: the same piece as the last one
// evaluated in the current version of the current text, or a piece of the outermost text kept
// by where it begins. A level's pieces are evaluated one after the other, each on a deeper
// level that keeps its own pieces before it returns, and the level's keeping comes last: so
// the last piece kept is, at every piece of a level, that level's last piece.
bool findPieceByPlace(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                      double& value) {
    const LastPiece& last = f.c.pieces->last;
    if (f.c.layers.piecesByPlace && last.serial == f.serial && last.version == f.version &&
        begin == last.begin && end == last.end) {
        if (last.setsFlag) setPointFailed();
        value = last.value;
        return true;
    }
    return findTopPiece(f, begin, end, value);
}

// Keeps the outcome of [begin, end) just evaluated, g_pointFailed holding whether it set the
// flag: as the last piece of the current text, and by place in the outermost text.
void keepPieceByPlace(FlatEvaluation& f, std::int32_t begin, std::int32_t end, double value) {
    const bool setsFlag = g_pointFailed != 0;
    f.c.pieces->last = {f.serial, f.version, begin, end, value, setsFlag};
    keepTopPiece(f, begin, end, value, setsFlag);
}

}  // namespace

void registerPiecesByPlace(AcceleratorHooks& hooks) {
    hooks.findPiece = findPieceByPlace;
    hooks.keepPiece = keepPieceByPlace;
    hooks.rewritten = [](const FlatEvaluation& f, std::int32_t shift) {
        if (f.inArgument) return;
        PiecesState& state = *f.c.pieces;
        state.rewrites[f.version % PiecesState::REWRITES_KEPT] = {
            state.generation, f.version, f.rewriteBegin, f.rewriteEnd, shift};
    };
    hooks.findTopPiece = findTopPiece;
    hooks.keepTopPiece = keepTopPiece;
    hooks.topPieceBefore = [](const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                              std::int32_t end, double& value, bool& setsFlag) {
        const TopPiece* entry = keptPiece(f, version, begin, end);
        if (entry == nullptr) return false;
        value = entry->value;
        setsFlag = entry->setsFlag;
        return true;
    };
    addOutermostBegins(hooks, [](EngineContext& c) {
        PiecesState& state = *c.pieces;
        if (++state.generation == 0) {
            std::memset(state.topPieces, 0, sizeof state.topPieces);
            std::memset(state.rewrites, 0, sizeof state.rewrites);
            state.generation = 1;
        }
        state.last.serial = 0;  // no level's: 0 is no evaluation's serial
    });
}
