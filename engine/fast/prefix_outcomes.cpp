// Layer "prefix outcomes" (g_engineLayers.prefixOutcomes), in keepPrefixOutcome here and in
//   findPrefixFunction and findPrefixOutcome (prefix_outcomes.h), with which evaluateAfterPrefix
//   of the function chains (function_chains.cpp) begins and ends its level.
// Replaces: for a prefix level of the outermost text met again within one version of the text,
//   the search for its function and the rest of its evaluation once its argument is known
//   (finishAfterPrefix: the short text of the prefix and the function's number text, found in
//   the outcome memo or evaluated).
// Same outcome because:
//   1. Within one version of the outermost text the bytes at a place stay as they are. The
//      skipped names met again after a step have lists that end at different places, and so
//      different last pieces, which hold the same levels: a level that begins at the same place
//      has the same prefix in each.
//   2. The search for the first name of priority 3 from the level's begin reads no further than
//      the longest name past the one it finds: in a piece that reaches further than that, it
//      finds the same function at the same place.
//   3. Where the rest is evaluated from the short text, it is a function of the prefix's bytes,
//      the function's row and its argument's value alone: the number text is a function of the
//      row and the value (functionOutcome), the short text's outcome a function of its bytes
//      (outcome_memo.cpp), and the flag it sets is kept with it. Where it is not (the short text
//      would not fit, or a name of the first pass begins it), nothing is kept; nor where the
//      function's list closes before the level ends, as the bytes after its ")" differ between
//      levels that begin at the same place.
//   4. The first evaluation of flag first and the one made again rewrite the text the same way,
//      version by version, so what the first kept holds in the second (as for pieces by place).
// Assumes of the vocabulary: what the function chains assume (a function's value is a pure
//   function of its row and argument, checked there).
// Covered by: EngineLayersOff.*/prefix_outcomes_off,
//   EngineLiteralEquivalence.RandomPrefixLevelsInNestedSkippedLists,
//   EngineLiteralEquivalence.RandomFunctionChainsWithBracketsThatDoNotBalance.
#include "engine/fast/prefix_outcomes.h"

#include <bit>

void keepPrefixOutcome(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                       std::int32_t at, std::int32_t row, double argument, double value,
                       bool setsFlag) {
    if (f.inArgument || !g_engineLayers.prefixOutcomes) return;
    PrefixOutcome& kept = g_evaluationCaches.prefixOutcomes[begin];
    kept.generation = g_evaluationCaches.topGeneration;
    kept.version = f.version;
    kept.at = at;
    kept.row = row;
    kept.functionSure = begin + at + g_operatorIndex.longestName < end;
    kept.argumentBits = std::bit_cast<std::uint64_t>(argument);
    kept.value = value;
    kept.setsFlag = setsFlag;
}
