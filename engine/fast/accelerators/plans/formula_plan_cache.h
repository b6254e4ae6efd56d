// The plans of the formulas evaluated lately: the tracer evaluates one formula at every column,
// and a plot holds a handful of formulas, so a few slots chosen by a hash of the text keep them
// all. A field of the engine's context.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/accelerators/plans/formula_plan.h"
#include "engine/fast/core/hooks.h"
#include "engine/name_substitution.h"

struct FormulaPlanCache {
    struct CachedPlan {
        bool filled;
        bool compiled;  // false: the formula has no plan, and it is not tried again
        std::int32_t length;
        char formula[EXPR_TEXT_SIZE];
        char varName[sizeof g_varName];
        FormulaPlan plan;
    };
    static constexpr std::uint32_t SLOTS = 16;
    CachedPlan slots[SLOTS] = {};
    CachedPlan* lastUsed = nullptr;  // the tracer asks for one formula many times in a row
};

// Accelerator "plans" (switch plans): the core's hook evaluateWithoutText, which the entry asks
// first.
void registerPlans(AcceleratorHooks& hooks);
