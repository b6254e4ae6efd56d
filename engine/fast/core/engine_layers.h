// The speed layers of the fast engine, each behind its own switch. Every layer saves literal
// steps whose outcome is provably the same, so any combination of switches gives the same
// value, flag, text and messages; only the time changes. Tests, the fuzzer and the benchmark
// switch layers off to check that and to measure what each one earns.
#pragma once

#include <cstddef>

struct EngineLayers {
    // A formula whose steps do not depend on the value of x runs as its computations alone
    // (formula_plan.cpp, formula_plan_cache.cpp).
    bool plans = true;
    // After a step the scan goes on where an index can answer differently, meeting the skipped
    // names before that place where they stand, and only where meeting them can matter
    // (resume_scan.cpp).
    bool resumeScan = true;
    // The skipped names are not met again where a proof shows that meeting them finds nothing
    // new (rescan_proof.cpp). Only saves anything with resumeScan.
    bool rescanProof = true;
    // An argument whose value is not used is bounded instead of evaluated where the bound
    // proves that it leaves the flag clear (chain_flag_proof.cpp).
    bool flagBound = true;
    // Outcomes of argument texts and of restarts inside them are kept by text (outcome_memo.cpp).
    bool outcomeMemo = true;
    // Outcomes of the outermost text's argument pieces are kept by place, through the rewrites
    // that lay wholly before or after them (pieces_by_place.cpp).
    bool piecesByPlace = true;
    // A piece that is a function of the rest of the piece, and so on inward, is followed by
    // position, its levels computed from the values (function_chains.cpp).
    bool functionChains = true;
};

// Every switch by name, for the callers that go through them one by one.
struct EngineLayerSwitch {
    const char* name;
    bool EngineLayers::*on;
};
extern const EngineLayerSwitch ENGINE_LAYER_SWITCHES[];
extern const std::size_t ENGINE_LAYER_COUNT;

// Every layer off: the literal algorithm's steps, one by one.
EngineLayers allLayersOff();
