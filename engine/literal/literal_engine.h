// The literal engine: the formula language's rules, each written once and applied step by step
// exactly as stated, with nothing kept between or within evaluations beyond the text and the
// error state. It is the reference that the fast engine (engine/fast/) must agree with, bit for
// bit, and it runs in its place when engineChoice() asks for it.
//
// Reading order: literal_rules.cpp (tables and text primitives: the matchers, the number text,
// the operand reading rule, the error text), literal_computations.cpp (what each operator row
// computes), literal_flat_evaluation.cpp (passes, binary step, function step),
// literal_bracket_reduction.cpp, literal_name_substitution.cpp, literal_evaluate_formula.cpp
// (the entry). What an evaluation carries besides its text, the observer and the work limit, is
// in one context (literal_context.h) that the caller of an entry owns and every rule is handed.
#pragma once

#include "engine/expr_text.h"
#include "engine/literal/literal_context.h"

namespace literal {

// The entries, each on the context its caller owns, or on one of its own with nothing attached.
double evaluateFlat(Context& context, ExprText& text);
double reduceBrackets(Context& context, ExprText& text);
void substituteConstants(Context& context, ExprText& text);
void substituteVariable(Context& context, ExprText& text);
double evaluateFormula(Context& context, ExprText formula);
double evaluateFlat(ExprText& text);
double reduceBrackets(ExprText& text);
double evaluateFormula(ExprText formula);

}  // namespace literal
