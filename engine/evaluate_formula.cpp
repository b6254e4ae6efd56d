// The entry into the engine: blanks, names, brackets, in this order.
#include "engine/evaluate_formula.h"

#include <cstring>

#include "engine/fast/bracket_reduction.h"
#include "engine/fast/flat_evaluation.h"
#include "engine/fast/formula_plan_cache.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"

EngineChoice g_engineChoice = ENGINE_FAST;

void substituteNames(ExprText& text) {
    removeBlanks(text);
    substituteConstants(text);
    substituteVariable(text);
    removeBlanks(text);  // the value text may hold blanks
}

double evaluateFormula(ExprText formula) {
    if (g_engineChoice == ENGINE_LITERAL) return literal::evaluateFormula(formula);
    // The formula came by value: this copy is the working text, and the caller's stays as it was.
    formula.chars[EXPR_TEXT_SIZE - 1] = 0;
    // A formula whose steps do not depend on the value: its computations alone, same outcome.
    if (const FormulaPlan* plan = formulaPlanFor(formula)) {
        double value = 0.0;
        if (runFormulaPlan(*plan, g_varValueText, value)) {
            g_errorText[0] = 0;
            return value;
        }
    }
    substituteNames(formula);
    g_errorText[0] = 0;
    return reduceBrackets(formula);
}

double evaluateFlatStage(ExprText& text) {
    return g_engineChoice == ENGINE_LITERAL ? literal::evaluateFlat(text) : evaluateFlat(text);
}

double reduceBracketsStage(ExprText& text) {
    return g_engineChoice == ENGINE_LITERAL ? literal::reduceBrackets(text) : reduceBrackets(text);
}
