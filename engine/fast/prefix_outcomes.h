// Layer "prefix outcomes" (its header is in prefix_outcomes.cpp): the rest of a prefix level of
// the outermost text, once its function's argument is known, kept by where the level begins,
// with where its function stands. The lookups run for every prefix level met, so they are inline
// here.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_state.h"
#include "engine/operator_index.h"

// The level kept for the current version of the outermost text that begins at `begin`, or null.
inline const PrefixOutcome* keptPrefixLevel(const FlatEvaluation& f, std::int32_t begin) {
    if (f.inArgument || !g_engineLayers.prefixOutcomes) return nullptr;
    const PrefixOutcome& kept = g_evaluationCaches.prefixOutcomes[begin];
    return kept.generation == g_evaluationCaches.topGeneration && kept.version == f.version
               ? &kept
               : nullptr;
}

// Where the function of the prefix level that begins at `begin` and ends at `end` stands (`at`
// past `begin`, its row `row`), where a level kept for the current version says so: the search
// for the first name of priority 3 finds the same in every piece that reaches past it by more
// than the longest name.
inline bool findPrefixFunction(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                               std::int32_t& at, std::int32_t& row) {
    const PrefixOutcome* kept = keptPrefixLevel(f, begin);
    if (kept == nullptr || !kept->functionSure ||
        begin + kept->at + g_operatorIndex.longestName >= end) {
        return false;
    }
    at = kept->at;
    row = kept->row;
    return true;
}

// The value of that level, whose function of `row` stands at `at` and whose argument's value is
// `argument`, where it is kept; with the flag set where the level set it.
inline bool findPrefixOutcome(const FlatEvaluation& f, std::int32_t begin, std::int32_t at,
                              std::int32_t row, double argument, double& value) {
    const PrefixOutcome* kept = keptPrefixLevel(f, begin);
    if (kept == nullptr || kept->at != at || kept->row != row ||
        kept->argumentBits != std::bit_cast<std::uint64_t>(argument)) {
        return false;
    }
    if (kept->setsFlag) setPointFailed();
    value = kept->value;
    return true;
}

// Keeps the outcome of the level [begin, end), whose rest was evaluated from its prefix and the
// function's number text alone.
void keepPrefixOutcome(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                       std::int32_t at, std::int32_t row, double argument, double value,
                       bool setsFlag);
