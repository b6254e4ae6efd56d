// A small, slow evaluator that follows every step of the algorithm as written: every scan
// starts again at index 1, every function step evaluates all its arguments, every level of the
// bracket reduction is a nested call with its own balance check, and every substitution walk
// starts again at index 0. The engine must give exactly its outcomes.
#pragma once

#include "engine/expr_text.h"

namespace literal {

double evaluateFlat(ExprText& text);
double reduceBrackets(ExprText& text);
void substituteConstants(ExprText& text);
void substituteVariable(ExprText& text);  // only for value texts without the variable name
double evaluateFormula(ExprText formula);

}  // namespace literal
