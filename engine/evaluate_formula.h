// The one entry into the engine, and its error state.
#pragma once

#include "engine/expr_text.h"

extern char g_errorText[1024];
extern unsigned char g_pointFailed;

// Which engine the entries below run: the fast one (engine/fast/), or the literal one
// (engine/literal/), which applies every rule step by step as written and gives the same
// outcomes, only more slowly. Set once before the first evaluation, as g_varName is.
enum EngineChoice { ENGINE_FAST, ENGINE_LITERAL };
extern EngineChoice g_engineChoice;

double evaluateFormula(ExprText formula);
// The stages below the entry, for drivers that run one alone (the batch protocol): the chosen
// engine's flat evaluation and bracket reduction.
double evaluateFlatStage(ExprText& text);
double reduceBracketsStage(ExprText& text);
// Its steps before the bracket reduction: the blanks removed, the constants and the variable
// substituted, the blanks removed again.
void substituteNames(ExprText& text);
