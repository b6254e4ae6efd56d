// Reuse of argument evaluations within one outermost flat evaluation.
//
// An argument is evaluated on a copy of its text and has no comma in it, so every function step
// inside it sees one argument: it can never append an argument-count message, nor skip a step.
// What is left of its outcome is its value and whether it sets g_pointFailed, and both depend on
// its text alone. The same holds from any point of such an evaluation on: what follows a step
// depends only on the text the step left and the pass it was made in (the scan goes on at
// index 1). The literal algorithm evaluates the same texts again and again (a skipped function
// evaluates its arguments anew each time it is met, and argument texts that differ only by the
// steps already made meet the same states), so outcomes are kept here by (phase, text) in fixed
// storage. Phase 0 is the start of an evaluation, phase p a restart of the pass for priority p.
// When the storage is full, nothing more is kept and texts are simply evaluated again.
#pragma once

#include <cstdint>

#include "engine/fast/core/hooks.h"
#include "engine/fast/core/text_keys.h"

// The table: open addressing from (phase, text) to an outcome, the keys' texts in an arena,
// emptied for every outermost evaluation.
constexpr std::uint32_t OUTCOME_MEMO_SLOTS = 32768;  // a power of two; at most half are ever filled
// Room for every suffix of a 1023-byte text, the arguments that run to the end of the text.
constexpr std::uint32_t OUTCOME_MEMO_ARENA_BYTES = 1u << 21;
struct OutcomeMemoSlot {
    std::uint32_t generation;  // the slot is filled when it equals the table's generation
    std::uint32_t hash;
    std::uint32_t offset;
    std::int32_t length;
    double value;
    std::uint8_t phase;
    bool setsFlag;
};
struct OutcomeMemoTable {
    OutcomeMemoSlot slots[OUTCOME_MEMO_SLOTS];
    char arena[OUTCOME_MEMO_ARENA_BYTES];
    std::uint32_t arenaUsed;
    std::uint32_t filled;
    std::uint32_t generation;
};

MemoHit findOutcome(const OutcomeMemoTable& memo, const MemoKey& key);
// Copies the key's text into the memo's storage for an outcome that is known only later;
// gives its place, or -1 when the storage is full.
std::int32_t keepKeyText(OutcomeMemoTable& memo, const MemoKey& key);
// Stores the outcome for a key whose text was kept at `place`.
void rememberOutcome(OutcomeMemoTable& memo, const MemoKey& key, std::int32_t place, double value,
                     bool setsFlag);

// A restart met inside an argument's evaluation, whose outcome is stored when that evaluation
// ends.
struct PendingState {
    MemoKey key;
    std::int32_t place;
};
constexpr std::int32_t PENDING_CAPACITY = 4096;

// What the memo keeps: the table, the restarts whose outcomes are not known yet (a stack, back to
// its base at each level's end), and the give-up's counts of the outermost evaluation.
struct MemoState {
    OutcomeMemoTable table;
    PendingState pending[PENDING_CAPACITY];
    std::int32_t pendingCount = 0;
    std::int32_t restartsKept = 0;
    std::int32_t restartsFound = 0;
};

void registerOutcomeMemo(AcceleratorHooks& hooks);
