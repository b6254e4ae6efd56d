// The number text: the "%f" text of a value, a leading '-' written '?'; and its reading back.
#pragma once

#include <cstdint>

// Writes the "%f" text of `value` (six decimals, never an exponent) and a terminator into `out`.
// Returns the length, or -1 (and writes nothing) when it would not fit in `capacity` bytes.
std::int32_t formatFixed(double value, char* out, std::int32_t capacity);
// The same with a leading '-' written as '?'.
std::int32_t formatNumberText(double value, char* out, std::int32_t capacity);
// Turns a "%f" text that formatFixed gave (`length`, -1 included) into the number text: its
// leading '-' becomes '?'. Gives the length.
inline std::int32_t markNegativeNumberText(char* text, std::int32_t length) {
    if (length > 0 && text[0] == '-') text[0] = '?';
    return length;
}
// The operand reading rule: a leading '?' reads as '-', then the longest decimal prefix; else 0.
double readOperand(const char* text);
