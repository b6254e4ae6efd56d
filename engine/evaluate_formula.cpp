// The entry into the engine: blanks, names, brackets, in this order.
#include "engine/evaluate_formula.h"

#include <cstring>

#include "engine/bracket_reduction.h"
#include "engine/name_substitution.h"

namespace {

// One pass that keeps every character but the blank; the same text as removing the blanks one
// at a time and starting over after each.
void removeBlanks(ExprText& text) {
    std::int32_t to = 0;
    for (std::int32_t from = 0; text.chars[from] != 0; ++from) {
        if (text.chars[from] != ' ') text.chars[to++] = text.chars[from];
    }
    text.chars[to] = 0;
}

}  // namespace

double evaluateFormula(ExprText formula) {
    // The formula came by value: this copy is the working text, and the caller's stays as it was.
    formula.chars[EXPR_TEXT_SIZE - 1] = 0;
    removeBlanks(formula);
    substituteConstants(formula);
    substituteVariable(formula);
    removeBlanks(formula);
    g_errorText[0] = 0;
    return reduceBrackets(formula);
}
