// The cache of formula plans (formula_plan_cache.h).
#include "engine/fast/accelerators/plans/formula_plan_cache.h"

#include <cstdint>
#include <cstring>

#include "engine/fast/core/engine_context.h"
#include "engine/name_substitution.h"

namespace {

using CachedPlan = FormulaPlanCache::CachedPlan;

// Whether the variable names are the same. A name is a few bytes long: compared here byte by
// byte, which costs less than the library's call, and the same whatever their addresses.
bool sameName(const char* kept, const char* name) {
    for (;; ++kept, ++name) {
        if (*kept != *name) return false;
        if (*kept == 0) return true;
    }
}

// The cached formula's bytes and terminator standing at the start of `formula`: the same text.
bool holds(const CachedPlan& slot, const ExprText& formula) {
    return std::strncmp(slot.formula, formula.chars, static_cast<std::size_t>(slot.length) + 1) ==
               0 &&
           sameName(slot.varName, g_varName);
}

std::uint32_t hashOf(const char* text, std::int32_t length) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::int32_t i = 0; i < length; ++i) {
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    return hash;
}

// The slot of `formula`, its plan compiled where it holds another formula. Out of line: the
// tracer's calls find the formula they asked for last, and only that test is worth inlining.
[[gnu::noinline]] CachedPlan& slotFor(FormulaPlanCache& cache, const ExprText& formula) {
    const auto length = static_cast<std::int32_t>(strnlen(formula.chars, EXPR_TEXT_SIZE - 1));
    CachedPlan& slot = cache.slots[hashOf(formula.chars, length) % FormulaPlanCache::SLOTS];
    if (!slot.filled || !holds(slot, formula)) {
        slot.filled = true;
        slot.length = length;
        std::memcpy(slot.formula, formula.chars, static_cast<std::size_t>(length) + 1);
        std::memcpy(slot.varName, g_varName, sizeof g_varName);
        slot.varName[sizeof slot.varName - 1] = 0;
        slot.compiled = compileFormulaPlan(formula, slot.plan);
    }
    return slot;
}

// The plan of `formula` with the current g_varName, compiled on first sight; nullptr when the
// formula has no plan.
const FormulaPlan* formulaPlanFor(FormulaPlanCache& cache, const ExprText& formula) {
    if (cache.lastUsed == nullptr || !holds(*cache.lastUsed, formula))
        cache.lastUsed = &slotFor(cache, formula);
    return cache.lastUsed->compiled ? &cache.lastUsed->plan : nullptr;
}

}  // namespace

void registerPlans(AcceleratorHooks& hooks) {
    hooks.evaluateWithoutText = [](EngineContext& c, const ExprText& formula, double& value) {
        if (!c.layers.plans) return false;
        const FormulaPlan* plan = formulaPlanFor(*c.plans, formula);
        return plan != nullptr && runFormulaPlan(*plan, g_varValueText, value);
    };
}
