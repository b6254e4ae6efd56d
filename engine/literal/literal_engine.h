// The literal engine: the formula language's rules, each written once and applied step by step
// exactly as stated, with nothing kept between or within evaluations beyond the text and the
// error state. It is the reference that the fast engine (engine/fast/) must agree with, bit for
// bit, and it runs in its place when engineChoice() asks for it.
//
// Reading order: literal_rules.cpp (tables and text primitives: the matchers, the number text,
// the operand reading rule, the error text), literal_computations.cpp (what each operator row
// computes), literal_flat_evaluation.cpp (passes, binary step, function step),
// literal_bracket_reduction.cpp, literal_name_substitution.cpp, literal_evaluate_formula.cpp
// (the entry).
#pragma once

#include "engine/expr_text.h"

namespace literal {

double evaluateFlat(ExprText& text);
double reduceBrackets(ExprText& text);
void substituteConstants(ExprText& text);
void substituteVariable(ExprText& text);
double evaluateFormula(ExprText formula);

// A seam for drivers that cannot wait for the slowest inputs (the fuzz target): with a limit
// set, the matchers find no name any more once they have been asked `calls` times, which ends
// any evaluation within a few scans of its text. An outcome reached after that means nothing;
// workLimitReached() tells. A limit below 0 (the default) is no limit.
void setWorkLimit(long long calls);
bool workLimitReached();

}  // namespace literal
