// What «Равно» writes for a value just computed: its "%f" text, or «Ошибка» when the point has
// no value or the evaluation left a message (which makes the number meaningless too).
#pragma once

#include <string>

#include "engine/expr_text.h"

// The text for `value` as the engine's state after its evaluation has it.
std::string equalsText(double value);

// The text «Равно» writes for `formula` at the x text `xText` after any command (no point left
// failed), computed as «Равно» computes it; the engine's variable text and error state are left
// as they were.
std::string equalsTextAt(const ExprText& formula, const char* xText);

// The X= field holds nine characters and the terminator.
constexpr int X_FIELD_CAPACITY = 10;
