// The entry into the engine: blanks, names, brackets, in this order. It owns the engine's one
// context, which every call below it is given.
#include "engine/evaluate_formula.h"

#include <cstring>

#include "engine/fast/accelerators.h"
#include "engine/fast/core/bracket_reduction.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"

namespace {

// Which engine runs, and the fast engine's context. Static storage: the caches are some 6.5 MB,
// and no evaluation may touch the heap.
struct Engine {
    EngineChoice choice = ENGINE_FAST;
    EngineContext context;
    AcceleratorStates accelerators;
    Engine() { registerAccelerators(context, accelerators); }
};
Engine s_engine;

}  // namespace

EngineLayers& engineLayers() {
    return s_engine.context.layers;
}

EngineChoice& engineChoice() {
    return s_engine.choice;
}

double evaluateFormula(ExprText formula) {
    if (s_engine.choice == ENGINE_LITERAL) return literal::evaluateFormula(formula);
    // The formula came by value: this copy is the working text, and the caller's stays as it was.
    formula.chars[EXPR_TEXT_SIZE - 1] = 0;
    // A formula whose steps do not depend on the value: its computations alone, same outcome.
    EngineContext& c = s_engine.context;
    double value = 0.0;
    if (c.hooks.evaluateWithoutText != nullptr && c.hooks.evaluateWithoutText(c, formula, value)) {
        g_errorText[0] = 0;
        return value;
    }
    substituteNames(formula);
    g_errorText[0] = 0;
    return reduceBrackets(s_engine.context, formula);
}

double evaluateFlat(ExprText& text) {
    return evaluateFlat(s_engine.context, text);
}

double reduceBrackets(ExprText& text) {
    return reduceBrackets(s_engine.context, text);
}

double evaluateFlatStage(ExprText& text) {
    return s_engine.choice == ENGINE_LITERAL ? literal::evaluateFlat(text) : evaluateFlat(text);
}

double reduceBracketsStage(ExprText& text) {
    return s_engine.choice == ENGINE_LITERAL ? literal::reduceBrackets(text) : reduceBrackets(text);
}
