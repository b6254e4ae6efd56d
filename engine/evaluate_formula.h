// The one entry into the engine, and its error state.
#pragma once

#include "engine/expr_text.h"

extern char g_errorText[1024];
extern unsigned char g_pointFailed;

double evaluateFormula(ExprText formula);
