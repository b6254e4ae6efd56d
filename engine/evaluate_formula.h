// The one entry into the engine, and its error state.
#pragma once

#include "engine/expr_text.h"

extern char g_errorText[1024];
extern unsigned char g_pointFailed;

double evaluateFormula(ExprText formula);

// Which engine the entries below run: the fast one (engine/fast/), or the literal one
// (engine/literal/), which applies every rule step by step as written and gives the same
// outcomes, only more slowly. Set before an evaluation, as g_varName is.
enum EngineChoice { ENGINE_FAST, ENGINE_LITERAL };
EngineChoice& engineChoice();

// The stages below the entry, for drivers that run one alone (the batch protocol): the chosen
// engine's flat evaluation and bracket reduction.
double evaluateFlatStage(ExprText& text);
double reduceBracketsStage(ExprText& text);

// The switches of the fast engine's speed layers in the entry's context: all on unless a test,
// the fuzzer or the benchmark says otherwise.
struct EngineLayers;
EngineLayers& engineLayers();
