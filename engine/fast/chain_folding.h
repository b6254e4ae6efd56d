// Layer "chain folding" (its header is in chain_folding.cpp).
#pragma once

#include <cstdint>

#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_state.h"
#include "engine/operator_index.h"

// The binary step of `row` at index i on [left, right), which gives `value`, folded with the
// steps of the chain that follow it on the running value: `right` and `value` become those of
// the last step folded (see chain_folding.cpp). `stride` > 0: restart states are kept, and the
// fold stops where they are.
void foldRunningChain(const FlatEvaluation& f, std::int32_t i, std::int32_t row, std::int32_t left,
                      std::int32_t& right, double& value, std::int32_t stride);

// The same where the chain may be folded: `mayFold`, no name of this pass has been skipped and
// none begins at index 0, and digits neither begin nor end a name of the chain. Inline, as the
// binary step asks at every step.
// Once the left operand is a number text, an index before it answers as it did before: names
// hold no digit, and only a byte of 0x80 or above after a name rejects it, so the chain is
// folded from its first step unless the left operand begins with such a byte.
inline void foldChain(const FlatEvaluation& f, std::int32_t i, std::int32_t row, std::int32_t left,
                      std::int32_t& right, double& value, bool mayFold, std::int32_t stride) {
    const char* s = f.text.chars;
    const OperatorIndex& index = g_operatorIndex;
    if (mayFold && g_engineLayers.chainFolding && static_cast<unsigned char>(s[left]) < 0x80 &&
        !index.digitEndsName &&
        (index.digitMask & (1u << (g_operatorTable.rows[row].priority - 1))) == 0 &&
        !isFunction(matchOperatorAtIn(s, f.len, 0))) {
        foldRunningChain(f, i, row, left, right, value, stride);
    }
}
