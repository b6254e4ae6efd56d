// Where the plot's pixels stand on its axes: the x the tracer samples at a column and the value
// a row stands for, for the bounds and the plot's size in pixels.
#pragma once

#include <cstdint>

// Spans are formed in 32 bits, as the bounds are; unsigned, so a wrap is defined.
std::int32_t boundsSpan(std::int32_t low, std::int32_t high);
// Column 0 stands for X1 and column `width` for X2.
double columnX(std::int32_t X1, std::int32_t X2, std::int32_t width, double column);
// Row `height` stands for Y1 and row 0 for Y2: the inverse of the tracer's row of a value.
double rowValue(std::int32_t Y1, std::int32_t Y2, std::int32_t height, double row);
