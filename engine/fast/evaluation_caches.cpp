#include "engine/fast/evaluation_caches.h"

#include <cstring>

void startEvaluationCaches(EvaluationCaches& c) {
    // A new generation empties every slot of the outcome memo at once.
    if (++c.memo.generation == 0) {
        std::memset(c.memo.slots, 0, sizeof c.memo.slots);
        c.memo.generation = 1;
    }
    c.memo.arenaUsed = 0;
    c.memo.filled = 0;
    c.versionBeforeRewrite = ~0u;
    // A new generation empties the pieces by place at once.
    if (++c.topGeneration == 0) {
        std::memset(c.topPieces, 0, sizeof c.topPieces);
        c.topGeneration = 1;
    }
    c.restartsKept = 0;
    c.restartsFound = 0;
    c.proofsTried = 0;
    c.proofsHeld = 0;
}
