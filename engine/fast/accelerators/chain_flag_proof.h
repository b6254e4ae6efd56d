// A proof, without evaluating, that a text sets no flag when it is evaluated: for the arguments
// of a skipped step, whose values are never used and whose evaluation only tells the flag.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/core/hooks.h"
#include "engine/fast/core/primitive_caches.h"

// One step of a chain.
struct ChainStep {
    std::int32_t at;  // where the operator begins
    std::int32_t row;
    std::int32_t end;  // where its right operand ends
    double operand;
};

// What the bound keeps: the thresholds of the last chain text, [working] lists, and the
// give-up's counts of the outermost evaluation.
struct FlagBoundState {
    char thresholdText[EXPR_TEXT_SIZE];
    std::int32_t thresholdLength = -1;
    double threshold[EXPR_TEXT_SIZE];
    double segmentBound[EXPR_TEXT_SIZE];
    std::int32_t segmentLength[EXPR_TEXT_SIZE];
    ChainStep steps[EXPR_TEXT_SIZE];
    std::int32_t proofsTried = 0;
    std::int32_t proofsHeld = 0;
};

// Whether the flat evaluation of [s, s + len) provably leaves the flag clear. True only for a
// chain whose operators are all of one priority, so that the steps go from left to right on the
// running value: +, -; or *, /, div, mod, ==, &&, ||, !=; or ^ (with exponents of at least 0);
// or for runs of the second kind joined by the first, where the first operator is of the second.
// Its operands are whatever bytes stand between the operators, read by the reading rule. No divisor
// may read 0, every running value must stay far below the largest double, and every text it is
// written into must fit. False says nothing: the text has another shape, or the bounds are not
// tight enough to tell.
bool chainLeavesFlagClear(FlagBoundState& c, PrimitiveCaches& primitives, const char* s,
                          std::int32_t len);
// The same, and also for a function whose value is bounded (cos, sin, round, arctg, arcctg, ~,
// !) applied to such a chain, after bytes that begin no name and read as no long number.
bool pieceLeavesFlagClear(FlagBoundState& c, PrimitiveCaches& primitives, const char* s,
                          std::int32_t len);

// The proof is tried on the first PROOFS_ALWAYS_TRIED pieces, and after them while it holds for
// at least one piece in PROOF_HELD_ONE_IN. Chosen on bench_engine's adversarial rows: without
// this give-up and the restarts' (RESTARTS_ALWAYS_KEPT, outcome_memo.cpp), fuzzer-found chains
// past commas take 1.39x as long, fuzzer-found ! and ^ chains 1.30x, fuzzer-found function group
// 1.29x.
constexpr std::int32_t PROOFS_ALWAYS_TRIED = 64;
constexpr std::int32_t PROOF_HELD_ONE_IN = 8;

void registerFlagBound(AcceleratorHooks& hooks);
