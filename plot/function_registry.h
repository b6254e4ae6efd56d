// The stored functions: each formula with the curve items of its graph and of its derivative.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "plot/curve_item.h"

struct FunctionRegistry {
    ExprText* texts;
    std::int32_t count;
    CurveItem* functionCurves;
    CurveItem* derivativeCurves;
};

extern FunctionRegistry g_registry;

bool containsFunction(const char* text);
void appendFunction(const ExprText& text, bool plotted);
void removeFunction(std::int32_t index);
// At the end of the run: every curve surface and the arrays are released; the registry is empty.
void releaseRegistry();
