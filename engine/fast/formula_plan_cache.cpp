// A small cache of formula plans: the tracer evaluates one formula at every column, and a plot
// holds a handful of formulas, so a few slots chosen by a hash of the text keep them all.
#include "engine/fast/formula_plan_cache.h"

#include <cstdint>
#include <cstring>

#include "engine/fast/engine_layers.h"
#include "engine/name_substitution.h"

namespace {

struct CachedPlan {
    bool filled;
    bool compiled;  // false: the formula has no plan, and it is not tried again
    std::int32_t length;
    char formula[EXPR_TEXT_SIZE];
    char varName[sizeof g_varName];
    FormulaPlan plan;
};

constexpr std::uint32_t kSlots = 16;
CachedPlan g_cache[kSlots];
CachedPlan* g_lastUsed = nullptr;  // the tracer asks for one formula many times in a row

// The cached formula's bytes and terminator standing at the start of `formula`: the same text.
bool holds(const CachedPlan& slot, const ExprText& formula) {
    return std::strncmp(slot.formula, formula.chars, static_cast<std::size_t>(slot.length) + 1) ==
               0 &&
           std::strcmp(slot.varName, g_varName) == 0;
}

std::uint32_t hashOf(const char* text, std::int32_t length) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::int32_t i = 0; i < length; ++i) {
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    return hash;
}

}  // namespace

const FormulaPlan* formulaPlanFor(const ExprText& formula) {
    if (!g_engineLayers.plans) return nullptr;
    if (g_lastUsed == nullptr || !holds(*g_lastUsed, formula)) {
        const auto length = static_cast<std::int32_t>(strnlen(formula.chars, EXPR_TEXT_SIZE - 1));
        CachedPlan& slot = g_cache[hashOf(formula.chars, length) % kSlots];
        if (!slot.filled || !holds(slot, formula)) {
            slot.filled = true;
            slot.length = length;
            std::memcpy(slot.formula, formula.chars, static_cast<std::size_t>(length) + 1);
            std::memcpy(slot.varName, g_varName, sizeof g_varName);
            slot.varName[sizeof slot.varName - 1] = 0;
            slot.compiled = compileFormulaPlan(formula, slot.plan);
        }
        g_lastUsed = &slot;
    }
    return g_lastUsed->compiled ? &g_lastUsed->plan : nullptr;
}
