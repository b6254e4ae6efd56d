// Everything the fast engine changes while it evaluates, in one object: the switches of its
// accelerators, the core's state, the table of the accelerators' hooks, and each accelerator's
// own state (each type is its own, declared here only by name). The entry (evaluate_formula.cpp)
// owns the one context and passes it down to every call; the engine keeps no other state.
#pragma once

#include "engine/fast/core/core_state.h"
#include "engine/fast/core/engine_layers.h"
#include "engine/fast/core/hooks.h"
#include "engine/fast/core/matcher_log.h"

struct MemoState;
struct PiecesState;
struct RescanState;
struct FlagBoundState;
struct ChainState;
struct FormulaPlanCache;

struct EngineContext {
    EngineLayers layers;
    CoreState core;
    // The hooks the registered accelerators set; none set: the literal algorithm's steps.
    AcceleratorHooks hooks;
    MemoState* memo = nullptr;
    PiecesState* pieces = nullptr;
    RescanState* rescan = nullptr;
    FlagBoundState* flagBound = nullptr;
    ChainState* chains = nullptr;
    FormulaPlanCache* plans = nullptr;
    // Told every question the core asks a matcher, where set (a test seam).
    MatcherLog* matcherLog = nullptr;
};
