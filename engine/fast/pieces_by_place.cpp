// Layer "pieces by place" (g_engineLayers.piecesByPlace), in keptPiece and keptLongerPiece here
//   and in findPieceByPlace, findTopPiece, keepTopPiece and keepPieceByPlace
//   (pieces_by_place.h), with which evaluateArgument begins and ends.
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
// Assumes of the vocabulary: no name begins or ends with ")" (checked at run time:
//   keptLongerPiece).
// Covered by: EngineLayersOff.*/pieces_by_place_off, EngineLiteralEquivalence.FuzzerFoundChains,
//   EngineLiteralEquivalence.RandomLastPiecesThatEndInClosingBrackets.
#include "engine/fast/pieces_by_place.h"

#include "engine/operator_index.h"

// Back one rewrite at a time, as far as the rewrites are kept.
const TopPiece* keptPiece(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                          std::int32_t end) {
    if (!f.c.layers.piecesByPlace) return nullptr;
    for (std::int32_t back = 0; back < FlatEvaluation::REWRITES_KEPT; ++back) {
        const TopPiece& entry = topPieceAt(f.c.caches, version, begin);
        if (entry.generation == f.c.caches.topGeneration && entry.version == version &&
            entry.end == end) {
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

// The skipped names met again after a step have lists that end at the ")" of a tail one after
// another, the outermost first: their last pieces begin at the same comma, and each is the one
// before it with a ")" less.
const TopPiece* keptLongerPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (!f.c.layers.piecesByPlace) return nullptr;
    const TopPiece& entry = topPieceAt(f.c.caches, f.version, begin);
    if (entry.generation != f.c.caches.topGeneration || entry.version != f.version ||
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
