// The places where the core lets an accelerator act, as one table of optional hooks. With no
// hook set the core makes the literal algorithm's steps; each accelerator (accelerators/, listed
// in accelerators.cpp) sets the hooks of what it replaces, and every hook checks its own switch
// (EngineLayers). An accelerator knows the core's interface only: where one asks what another
// knows, it asks through a hook here, and gets no answer when the other is not registered.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/core/text_keys.h"

struct EngineContext;
struct FlatEvaluation;
struct SkippedNames;

struct AcceleratorHooks {
    // The scan. Where it goes on after an applied function step at `at`, `firstSkipped` being
    // the first name the pass skipped (the largest int32: none); the literal rule is index 1.
    std::int32_t (*afterFunctionStep)(FlatEvaluation& f, SkippedNames& skipped, std::int32_t at,
                                      std::int32_t firstSkipped) = nullptr;
    // The same after a binary step that rewrote the text from `changedFrom` and moved what
    // followed by `shift`; the literal rule: a function name now at index 0 is stepped at once,
    // and the scan goes on at index 1.
    std::int32_t (*afterBinaryStep)(FlatEvaluation& f, SkippedNames& skipped,
                                    std::int32_t firstSkipped, std::int32_t changedFrom,
                                    std::int32_t shift) = nullptr;
    // Told before a binary step rewrites [begin, end) of the outermost text while a step is
    // skipped, and after every rewrite of any text (f.version counts it; what followed moved by
    // `shift`).
    void (*beforeBinaryRewrite)(const FlatEvaluation& f, std::int32_t begin,
                                std::int32_t end) = nullptr;
    void (*rewritten)(const FlatEvaluation& f, std::int32_t shift) = nullptr;
    // Whether meeting the skipped names again after a binary step would provably find nothing
    // new (the arguments as the resume scan's metAgainAfterBinaryStep passes them): true only
    // where every list it relies on ends where it ended before the step.
    bool (*nothingNewAfterBinaryStep)(FlatEvaluation& f, std::int32_t firstSkipped,
                                      std::int32_t changedFrom, std::int32_t shift,
                                      bool listsRunToTheEnd, std::int32_t namesTo,
                                      std::int32_t listEnd) = nullptr;
    // A restart of the pass for `priority` after a step: true where its outcome is known (then
    // `value` holds it, and the level ends with it). A level's begin and end, for the restarts
    // it kept.
    bool (*restartAt)(FlatEvaluation& f, std::int32_t priority, double& value) = nullptr;
    std::int32_t (*levelBegins)(EngineContext& c) = nullptr;
    void (*levelEnds)(EngineContext& c, std::int32_t begun, double value) = nullptr;

    // The arguments. An unused piece (its value is not used, only its flag): true where it is
    // proven to leave the flag clear, so it is not evaluated.
    bool (*unusedPieceLeavesFlagClear)(FlatEvaluation& f, std::int32_t begin,
                                       std::int32_t end) = nullptr;
    // Whether the flat evaluation of [s, s + len) provably leaves the flag clear.
    bool (*provesFlagClear)(EngineContext& c, const char* s, std::int32_t len) = nullptr;
    // An argument piece's outcome by place: found (with its effect on the flag), and kept.
    bool (*findPiece)(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                      double& value) = nullptr;
    void (*keepPiece)(FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                      double value) = nullptr;
    // The same for the outermost text alone: a piece of the current version, and of an earlier
    // `version` (with whether it set the flag, which is left alone); and kept.
    bool (*findTopPiece)(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                         double& value) = nullptr;
    bool (*topPieceBefore)(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                           std::int32_t end, double& value, bool& setsFlag) = nullptr;
    void (*keepTopPiece)(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                         double value, bool setsFlag) = nullptr;
    // An argument piece evaluated other than on a copy of its text: true where it was.
    bool (*evaluatePieceInPlace)(FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                                 double& value) = nullptr;
    // Outcomes by text: a piece's (its key made here), and any text's by its key.
    bool (*findPieceText)(EngineContext& c, const char* src, std::int32_t len, MemoKey& key,
                          double& value) = nullptr;
    void (*keepPieceText)(EngineContext& c, const MemoKey& key, double value,
                          bool setsFlag) = nullptr;
    MemoHit (*findText)(EngineContext& c, const MemoKey& key) = nullptr;
    std::int32_t (*keepKeyText)(EngineContext& c, const MemoKey& key) = nullptr;
    void (*rememberText)(EngineContext& c, const MemoKey& key, std::int32_t place, double value,
                         bool setsFlag) = nullptr;

    // The entry. A formula evaluated without its text: true where it was.
    bool (*evaluateWithoutText)(EngineContext& c, const ExprText& formula, double& value) = nullptr;

    // A new outermost flat evaluation begins: each accelerator's evaluation state starts afresh.
    static constexpr int MOST_STARTS = 8;
    void (*outermostBegins[MOST_STARTS])(EngineContext& c) = {};
};

// Adds `begins` to the hooks told of a new outermost evaluation.
inline void addOutermostBegins(AcceleratorHooks& hooks, void (*begins)(EngineContext&)) {
    for (auto*& slot : hooks.outermostBegins) {
        if (slot == nullptr) {
            slot = begins;
            return;
        }
    }
}
