// Evaluation of a bracket-free formula text.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"

double evaluateFlat(ExprText& text);

void appendArgumentCountMessage(std::int32_t row);
std::int32_t argumentCountMessageLength(std::int32_t row);
// Whether the error text still has room for the message about some function.
bool someArgumentCountMessageFits();
