// Layer "resume scan" (its header is in resume_scan.cpp): where the scan goes on after a step.
#pragma once

#include <cstdint>

#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_state.h"

// The names a pass skipped before where it stands, in the order met, listed above those of the
// passes it was called from (EvaluationCaches::skipped).
struct SkippedNames {
    EvaluationCaches& caches;
    std::int32_t base;
    bool complete = true;  // every name the pass skipped is listed
    explicit SkippedNames(EvaluationCaches& c) : caches(c), base(c.skippedTop) {}
    SkippedNames(const SkippedNames&) = delete;
    SkippedNames& operator=(const SkippedNames&) = delete;
    ~SkippedNames() { caches.skippedTop = base; }
    void add(std::int32_t at, std::int32_t row) {
        if (caches.skippedTop == SKIPPED_CAPACITY) {
            complete = false;
        } else {
            caches.skipped[caches.skippedTop++] = {static_cast<std::int16_t>(at),
                                                   static_cast<std::int16_t>(row)};
        }
    }
};

// Where the scan goes on after a step that rewrote the text from `changedFrom`, the skipped names
// from `from` on being met again.
std::int32_t resumeScan(FlatEvaluation& f, SkippedNames& skipped, std::int32_t changedFrom,
                        std::int32_t from);

// Where the skipped names from `firstSkipped` (the largest int32: none) on must be met again after
// a step: there, or nowhere where meeting them can change nothing.
std::int32_t metAgainFrom(EngineContext& c, std::int32_t firstSkipped);

// Where the scan goes on after a binary step that rewrote the text from `changedFrom` and moved
// what followed by `shift`, a function name now at index 0 having been stepped or met.
std::int32_t resumeAfterBinaryStep(FlatEvaluation& f, SkippedNames& skipped,
                                   std::int32_t firstSkipped, std::int32_t changedFrom,
                                   std::int32_t shift);
