// Layer "chain folding" (g_engineLayers.chainFolding), in foldRunningChain here and foldChain
//   (chain_folding.h, inline: it decides at every binary step whether to fold); the binary step
//   calls it once it has its value.
// Replaces: the scan, rewrite and reading of every step of a chain of binary steps of one
//   priority on the running value but the last one's rewrite.
// Same outcome because:
//   1. Where no name of the pass was skipped and none begins at index 0, each next step stands
//      right after the last right operand and takes the running value's number text as its left
//      operand, which reads back as numberTextFacts says.
//   2. A step whose value is not finite or whose text would not fit is left to the scan.
// Assumes of the vocabulary: no name ends with a digit or '.', and none of the chain's priority
//   begins with one (checked at run time: index.digitEndsName, index.digitMask).
// Covered by: EngineLayersOff.*/chain_folding_off,
//   EngineLiteralEquivalence.ChainsOnTheRunningValue.
#include "engine/fast/chain_folding.h"

#include <cmath>

#include "engine/fast/engine_layers.h"
#include "engine/fast/primitive_caches.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"

// A binary step on the running value of a chain, [left, right) giving `value`, where nothing but
// the next step of the chain reads the text in between: no name is skipped in the pass, none
// begins at index 0, and digits neither begin nor end one. Each next step then stands right
// after the right operand, takes the running value's number text as its left operand, and is
// made on the text that holds that number text in place of the operands: so the steps are made
// on the values alone, and only the last number text is written. A step whose value is not
// finite or whose number text would not fit is left to the scan, which makes it as it stands.
// Where restart states are kept (`stride` > 0), the fold stops after each step whose operator
// and right operand span a multiple of `stride` in the length of what follows them: that length
// is the same in every text the step is made on, so two evaluations that meet one state stop at
// the same later states, where the second one finds the outcome the first one kept.
void foldRunningChain(const FlatEvaluation& f, std::int32_t i, std::int32_t row, std::int32_t left,
                      std::int32_t& right, double& value, std::int32_t stride) {
    const char* s = f.text.chars;
    const std::int8_t priority = g_operatorTable.rows[row].priority;
    const auto stopsAfter = [&](std::int32_t op, std::int32_t end) {
        return stride > 0 && (f.len - op) / stride != (f.len - end) / stride;
    };
    NumberTextFacts facts = numberTextFacts(value);
    if (!std::isfinite(value) || f.len - (right - left) + facts.length > FLAT_TEXT_CAPACITY ||
        stopsAfter(i, right)) {
        return;
    }
    for (;;) {
        const std::int32_t next = matchOperatorAtIn(s, f.len, right);
        if (next < 0 || g_operatorTable.rows[next].kind != OP_BINARY ||
            g_operatorTable.rows[next].priority != priority) {
            return;
        }
        const std::int32_t operand = right + g_operatorIndex.nameLength[next];
        const std::int32_t nextRight = nextNameIn(s, f.len, operand);
        const double nextValue =
            applyBinary(next, facts.read, readOperandSpanCached(s + operand, s + nextRight));
        if (!std::isfinite(nextValue)) return;
        const NumberTextFacts nextFacts = numberTextFacts(nextValue);
        if (f.len - (nextRight - left) + nextFacts.length > FLAT_TEXT_CAPACITY) return;
        const bool stop = stopsAfter(right, nextRight);
        right = nextRight;
        value = nextValue;
        facts = nextFacts;
        if (stop) return;
    }
}
