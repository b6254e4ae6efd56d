// A proof, without evaluating, that a text sets no flag when it is evaluated: for the arguments
// of a skipped step, whose values are never used and whose evaluation only tells the flag.
#pragma once

#include <cstdint>

#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_state.h"

// Whether the flat evaluation of [s, s + len) provably leaves the flag clear. True only for a
// chain whose operators are all of one priority, so that the steps go from left to right on the
// running value: +, -; or *, /, div, mod, ==, &&, ||, !=; or ^ (with exponents of at least 0);
// or for runs of the second kind joined by the first, where the first operator is of the second.
// Its operands are whatever bytes stand between the operators, read by the reading rule. No divisor
// may read 0, every running value must stay far below the largest double, and every text it is
// written into must fit. False says nothing: the text has another shape, or the bounds are not
// tight enough to tell.
bool chainLeavesFlagClear(EvaluationCaches& c, const char* s, std::int32_t len);
// The same, and also for a function whose value is bounded (cos, sin, round, arctg, arcctg, ~,
// !) applied to such a chain, after bytes that begin no name and read as no long number.
bool pieceLeavesFlagClear(EvaluationCaches& c, const char* s, std::int32_t len);

// The layer's use, inline as it runs for every unused piece.
// A piece whose value is not used is evaluated for the flag alone: not at all where a bound
// proves that it leaves the flag clear. The proof reads the piece as far as it can be a chain;
// in an evaluation where it almost never holds, it stops being tried.
// The proof is tried on the first PROOFS_ALWAYS_TRIED pieces, and after them while it holds for
// at least one piece in PROOF_HELD_ONE_IN. Chosen on bench_engine's adversarial rows: without
// this give-up and the restarts' (RESTARTS_ALWAYS_KEPT, flat_evaluation.cpp), fuzzer-found
// chains past commas take 1.39x as long, fuzzer-found ! and ^ chains 1.30x, fuzzer-found
// function group 1.29x.
constexpr std::int32_t PROOFS_ALWAYS_TRIED = 64;
constexpr std::int32_t PROOF_HELD_ONE_IN = 8;

inline void evaluateUnusedPiece(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    std::int32_t& tried = f.c.caches.proofsTried;
    std::int32_t& held = f.c.caches.proofsHeld;
    if (f.c.layers.flagBound &&
        (tried < PROOFS_ALWAYS_TRIED || held * PROOF_HELD_ONE_IN >= tried)) {
        ++tried;
        if (pieceLeavesFlagClear(f.c.caches, f.text.chars + begin, end - begin)) {
            ++held;
            return;
        }
    }
    evaluateArgument(f, begin, end);
}
