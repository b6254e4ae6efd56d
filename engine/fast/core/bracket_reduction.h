// Evaluation of a substituted formula text with bracket groups, innermost first.
#pragma once

#include "engine/expr_text.h"

struct EngineContext;

double reduceBrackets(EngineContext& c, ExprText& text);
// The same on the entry's context (evaluate_formula.cpp), for the callers outside the engine.
double reduceBrackets(ExprText& text);
