// Accelerator "function chains" (its argument is in function_chains.cpp): a piece that is a
// function of the rest of the piece, and so on inward, followed by position.
#pragma once

#include <cstdint>

#include "engine/fast/core/hooks.h"

// What a function name and its argument's value give.
struct ChainEntry {
    std::uint64_t bits;
    std::int32_t row;  // 0 in an empty entry, which is no function
    double value;      // the number text read back
    bool setsFlag;
    std::int8_t textLength;  // the number text, when it is short enough to keep
    char text[23];
};
constexpr std::uint32_t CHAIN_ENTRIES = 1024;

// What the chains keep: the outcomes of functions by row and argument, which hold across
// evaluations, as pure functions of their keys.
struct ChainState {
    ChainEntry entries[CHAIN_ENTRIES] = {};
};

void registerFunctionChains(AcceleratorHooks& hooks);
