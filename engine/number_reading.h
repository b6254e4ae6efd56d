// The operand reading rule over a span of a text (at most 1023 bytes), for readers that must not
// look past the end of an operand.
#pragma once

#include <cstdint>

double readOperandSpan(const char* begin, const char* end);

// What the number text of `value` reads back as, and its length, without writing it where that
// can be known otherwise.
struct NumberTextFacts {
    double read;
    std::int32_t length;
};
NumberTextFacts numberTextFacts(double value);
