// Layer "pieces by place" (g_engineLayers.piecesByPlace), in keptPiece here and in
//   findPieceByPlace, findTopPiece, keepTopPiece and keepPieceByPlace (pieces_by_place.h),
//   with which evaluateArgument begins and ends.
// Replaces: the evaluation of an argument piece of the outermost text met again.
// Same outcome because:
//   1. A piece's outcome depends on its text alone (see outcome_memo.cpp); a piece kept for an
//      earlier version is looked for only through rewrites that lay wholly before or after it,
//      which leave its text as it was, moved at most.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/pieces_by_place_off, EngineLiteralEquivalence.FuzzerFoundChains.
#include "engine/fast/pieces_by_place.h"

// Back one rewrite at a time, as far as the rewrites are kept.
const TopPiece* keptPiece(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                          std::int32_t end) {
    if (!g_engineLayers.piecesByPlace) return nullptr;
    for (std::int32_t back = 0; back < FlatEvaluation::REWRITES_KEPT; ++back) {
        const TopPiece& entry = topPieceAt(version, begin);
        if (entry.generation == g_evaluationCaches.topGeneration && entry.version == version &&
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
