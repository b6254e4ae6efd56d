// The value of one binary operator or one function, by row number. A point where the value
// does not exist sets g_pointFailed; the value is given all the same.
#pragma once

#include <cstdint>

double applyBinary(std::int32_t row, double a, double b);
double applyFunction(std::int32_t row, double v);
