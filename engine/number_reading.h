// The operand reading rule over a span of a text (at most 1023 bytes), for readers that must not
// look past the end of an operand.
#pragma once

double readOperandSpan(const char* begin, const char* end);
