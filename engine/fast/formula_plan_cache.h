// The plans of the formulas evaluated lately, kept in static storage.
#pragma once

#include "engine/expr_text.h"
#include "engine/fast/formula_plan.h"

// The plan of `formula` with the current g_varName, compiled on first sight; nullptr when the
// formula has no plan.
const FormulaPlan* formulaPlanFor(const ExprText& formula);
