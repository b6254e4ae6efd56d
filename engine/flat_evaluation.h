// Evaluation of a bracket-free formula text, and the engine's numeric conversions.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

double evaluateFlat(ExprText& text);
std::int32_t truncateToInt32(double value);
std::int32_t roundToInt(double value);
std::int32_t factorial(std::int32_t n);
