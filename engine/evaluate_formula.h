// The one entry into the engine, and its error state.
#pragma once

#include "engine/expr_text.h"

extern char g_errorText[1024];
extern unsigned char g_pointFailed;

double evaluateFormula(ExprText formula);
// Its steps before the bracket reduction: the blanks removed, the constants and the variable
// substituted, the blanks removed again.
void substituteNames(ExprText& text);
