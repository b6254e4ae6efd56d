// Accelerator "rescan proof" (its argument is in rescan_proof.cpp): the skipped names not met
// again after a binary step of the outermost text where a proof shows that meeting them finds
// nothing new.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/core/hooks.h"

// The proof's walks (rescanFindsNothingNew).
constexpr std::int32_t RESCAN_MOST_EXITS = 32;
struct KeptExits {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t from;
    std::int32_t lastComma;
    std::int32_t left;
    std::int32_t namesEnd;
    std::int32_t exits[RESCAN_MOST_EXITS];
    bool stepped[RESCAN_MOST_EXITS];
    std::int32_t count;
};
struct RescanTables {
    std::int16_t nextName[EXPR_TEXT_SIZE];
    std::int8_t nextRow[EXPR_TEXT_SIZE];
    std::uint32_t seen[EXPR_TEXT_SIZE];
    std::uint32_t seenMark = 0;
    std::uint32_t keptGeneration = 0;
    std::uint32_t keptVersion = 0;
    std::int32_t keptFrom = -1;
    std::int32_t keptUpTo = 0;
    KeptExits kept[2] = {};
    std::int16_t starts[EXPR_TEXT_SIZE + RESCAN_MOST_EXITS + 1];
};

// What the proof keeps: the outermost text before its last binary step, the version it was and
// what the step's rewrite took out (a comma, a ")", a "("), and the walks' tables, kept from one
// rescan to the next within an outermost evaluation.
struct RescanState {
    char textBeforeRewrite[EXPR_TEXT_SIZE];
    std::int32_t lengthBeforeRewrite = 0;
    std::uint32_t versionBeforeRewrite = ~0u;
    bool rewriteTookComma = false;
    bool rewriteTookClose = false;
    bool rewriteTookOpen = false;
    std::uint32_t generation = 0;  // of the outermost evaluations, for the kept tables
    RescanTables tables;
};

void registerRescanProof(AcceleratorHooks& hooks);
