// The value of one binary operator or one function, by row number: the computation column of the
// vocabulary (operator_tables.cpp). A point where the value does not exist sets g_pointFailed;
// the value is given all the same. A row without such a computation gives 0.
#pragma once

#include <cstdint>

#include "engine/operator_tables.h"

inline double applyBinary(std::int32_t row, double a, double b) {
    const auto compute = row >= 0 && row < OP_ROWS_FILLED ? OPERATOR_FACTS[row].binary : nullptr;
    return compute != nullptr ? compute(a, b) : 0.0;
}

inline double applyFunction(std::int32_t row, double v) {
    const auto compute = row >= 0 && row < OP_ROWS_FILLED ? OPERATOR_FACTS[row].function : nullptr;
    return compute != nullptr ? compute(v) : 0.0;
}
