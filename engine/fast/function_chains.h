// Layer "function chains" (its header is in function_chains.cpp): a piece that is a function of
// the rest of the piece, and so on inward, followed by position.
#pragma once

#include <cstdint>

#include "engine/fast/flat_state.h"
#include "engine/operator_tables.h"

// A function of one argument whose name is of the first pass: a level of a chain.
inline bool isChainFunction(std::int32_t row) {
    if (row < 0) return false;
    const OperatorEntry& entry = g_operatorTable.rows[row];
    return entry.kind == OP_PREFIX && entry.priority == 3;
}

// The value of the argument piece [begin, end) of the text of f, with its effect on
// g_pointFailed, where it is a chain of functions (or a prefix and then one) followed by
// position; false, with nothing done, where the piece has another shape or the layer is off.
bool evaluateFunctionChain(FlatEvaluation& f, std::int32_t begin, std::int32_t end, double& value);
