// Layer "flag-only arguments" (g_engineLayers.flagOnlyArguments), in evaluateFlagOnlyArguments,
//   evaluateHolePieces and keepCleanPieces (flag_only_arguments.h, called by every rewrite);
//   the function step calls it for the arguments of a step that will be skipped.
// Replaces: the evaluation of a skipped step's arguments once the flag is set, and, of a list met
//   again, of the pieces after its first comma that no rewrite changed since they were evaluated.
// Same outcome because:
//   1. Those arguments only tell the flag (as above); once it is set nothing can change it.
//   2. A piece evaluated in the same text without setting the flag sets none when evaluated
//      again; every rewrite moves the kept pieces with it or, where it reaches into them, marks
//      them as a hole to be evaluated again.
// Assumes of the vocabulary: nothing.
// Covered by: EngineLayersOff.*/flag_only_arguments_off, the bench row "fuzzer-found long list".
#include "engine/fast/flag_only_arguments.h"

#include "engine/fast/chain_flag_proof.h"

namespace {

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

}  // namespace

// The arguments of a step that will be skipped: their values are not used, so only the flag
// can change, and once it is set nothing more can. Of a list whose pieces after its first comma
// were all evaluated in the same text without setting it, only the first piece is left, and those
// that a rewrite has changed since.
void evaluateFlagOnlyArguments(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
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
