#include "engine/fast/evaluation_caches.h"

#include <cstring>

EvaluationCaches g_evaluationCaches;

void startEvaluationCaches() {
    EvaluationCaches& c = g_evaluationCaches;
    resetOutcomeMemo();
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
