// Everything the fast engine changes while it evaluates, in one object: the switches of its
// speed layers, the caches and working lists of the layers and of the primitives' results, and
// the plans of the formulas evaluated lately. The entry (evaluate_formula.cpp) owns the one
// context and passes it down to every call; the engine keeps no other state of its own.
#pragma once

#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/formula_plan_cache.h"

struct EngineContext {
    EngineLayers layers;
    EvaluationCaches caches;
    FormulaPlanCache plans;
};
