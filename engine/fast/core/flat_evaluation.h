// Evaluation of a bracket-free formula text, on the engine's context.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

struct EngineContext;
struct PrimitiveCaches;

// The outermost evaluation of a flat text: the caches are started afresh for it.
double evaluateFlat(EngineContext& c, ExprText& text);
// The same on the entry's context (evaluate_formula.cpp), for the callers outside the engine.
double evaluateFlat(ExprText& text);

void appendArgumentCountMessage(PrimitiveCaches& caches, std::int32_t row);
std::int32_t argumentCountMessageLength(std::int32_t row);
// Whether the error text still has room for the message about some function.
bool someArgumentCountMessageFits(PrimitiveCaches& caches);
