// A proof, without evaluating, that a text sets no flag when it is evaluated: for the arguments
// of a skipped step, whose values are never used and whose evaluation only tells the flag.
#pragma once

#include <cstdint>

// Whether the flat evaluation of [s, s + len) provably leaves the flag clear. True only for a
// chain of number operands joined by +, - or by *, /, ==, &&, ||, != (one priority, so the steps
// go from left to right on the running value), where no divisor reads 0, every running value
// stays far below the largest double, and every text it is written into fits. False says
// nothing: the text has another shape, or the bounds are not tight enough to tell.
bool chainLeavesFlagClear(const char* s, std::int32_t len);
