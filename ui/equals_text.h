// What «Равно» writes for a value just computed: its "%f" text, or «Ошибка» when the point has
// no value or the evaluation left a message (which makes the number meaningless too).
#pragma once

#include <string>

// The text for `value` as the engine's state after its evaluation has it.
std::string equalsText(double value);

// The X= field holds nine characters and the terminator.
constexpr int X_FIELD_CAPACITY = 10;
