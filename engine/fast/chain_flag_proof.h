// A proof, without evaluating, that a text sets no flag when it is evaluated: for the arguments
// of a skipped step, whose values are never used and whose evaluation only tells the flag.
#pragma once

#include <cstdint>

// Whether the flat evaluation of [s, s + len) provably leaves the flag clear. True only for a
// chain whose operators are all of one priority, so that the steps go from left to right on the
// running value: +, -; or *, /, div, mod, ==, &&, ||, !=; or ^ (with exponents of at least 0);
// or for runs of the second kind joined by the first, where the first operator is of the second.
// Its operands are whatever bytes stand between the operators, read by the reading rule. No divisor
// may read 0, every running value must stay far below the largest double, and every text it is
// written into must fit. False says nothing: the text has another shape, or the bounds are not
// tight enough to tell.
bool chainLeavesFlagClear(const char* s, std::int32_t len);
// The same, and also for a function whose value is bounded (cos, sin, round, arctg, arcctg, ~,
// !) applied to such a chain, after bytes that begin no name and read as no long number.
bool pieceLeavesFlagClear(const char* s, std::int32_t len);
