// Accelerator "outcome memo" (switch outcomeMemo): the core's hooks findPieceText and
// keepPieceText (an argument's text, in evaluatePiece), restartAt, levelBegins and levelEnds (a
// restart inside an argument), and findText, keepKeyText and rememberText, which the function
// chains ask for their levels.
// Replaces: the evaluation of an argument text met again, and the rest of an argument's
//   evaluation from a restart state (a text and the pass whose scan resumes at index 1) met again.
// Same outcome because:
//   1. An argument holds no comma, so it appends no message and skips no step: its outcome is its
//      value and whether it sets the flag, and both depend on its text alone.
//   2. After a step the rest of an evaluation depends only on the text and the pass (the scan
//      goes on at index 1), so a restart state met again ends as it ended before.
//   3. A key is compared by its whole text, not by its hash alone; states are kept only while
//      the flag is clear, so that the flag at their end is theirs.
// Assumes of the vocabulary: nothing (texts are compared byte for byte).
// Covered by: EngineLayersOff.*/outcome_memo_off, EngineLiteralEquivalence.RandomRepeatedPatterns,
//   EngineLiteralEquivalence.FuzzerFoundChains.
//
// A fixed-size open-addressing table from (phase, text) to an evaluation's outcome
// (OutcomeMemoTable, in the accelerator's own MemoState).
#include "engine/fast/accelerators/outcome_memo.h"

#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/operator_index.h"

namespace {

constexpr std::uint32_t kSlots = OUTCOME_MEMO_SLOTS;
constexpr std::uint32_t kArenaBytes = OUTCOME_MEMO_ARENA_BYTES;
using Slot = OutcomeMemoSlot;

}  // namespace

MemoHit findOutcome(const OutcomeMemoTable& memo, const MemoKey& key) {
    for (std::uint32_t i = key.hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const Slot& slot = memo.slots[i];
        if (slot.generation != memo.generation) return {false, false, 0.0};
        if (slot.hash == key.hash && slot.length == key.len && slot.phase == key.phase &&
            std::memcmp(memo.arena + slot.offset, key.text, static_cast<std::size_t>(key.len)) ==
                0) {
            return {true, slot.setsFlag, slot.value};
        }
    }
}

std::int32_t keepKeyText(OutcomeMemoTable& memo, const MemoKey& key) {
    if (kArenaBytes - memo.arenaUsed < static_cast<std::uint32_t>(key.len)) return -1;
    const std::uint32_t place = memo.arenaUsed;
    std::memcpy(memo.arena + place, key.text, static_cast<std::size_t>(key.len));
    memo.arenaUsed += static_cast<std::uint32_t>(key.len);
    return static_cast<std::int32_t>(place);
}

void rememberOutcome(OutcomeMemoTable& memo, const MemoKey& key, std::int32_t place, double value,
                     bool setsFlag) {
    if (place < 0 || memo.filled >= kSlots / 2) return;
    std::uint32_t i = key.hash & (kSlots - 1);
    while (memo.slots[i].generation == memo.generation) i = (i + 1) & (kSlots - 1);
    memo.slots[i] = {memo.generation, key.hash, static_cast<std::uint32_t>(place), key.len, value,
                     key.phase,       setsFlag};
    ++memo.filled;
}

namespace {

// The phase under which an evaluation's start is kept. A text that begins with no sign and with
// no name of priority 3 is passed over at index 0 and goes on at index 1: its start is the same
// state as a restart of that pass on the same text, and is kept as one.
std::uint8_t startPhase(const char* s, std::int32_t len) {
    if (s[0] == '-' || s[0] == '?') return 0;
    const std::int32_t row = matchOperatorAtIn(s, len, 0);
    return row >= 0 && g_operatorTable.rows[row].priority == 3 ? 0 : 3;
}

bool findPieceText(EngineContext& c, const char* src, std::int32_t len, MemoKey& key,
                   double& value) {
    if (!c.layers.outcomeMemo) return false;
    key = makeMemoKey(src, len, startPhase(src, len));
    const MemoHit hit = findOutcome(c.memo->table, key);
    if (!hit.found) return false;
    if (hit.setsFlag) g_pointFailed = 1;
    value = hit.value;
    return true;
}

void keepPieceText(EngineContext& c, const MemoKey& key, double value, bool setsFlag) {
    if (!c.layers.outcomeMemo) return;
    rememberOutcome(c.memo->table, key, keepKeyText(c.memo->table, key), value, setsFlag);
}

// A restart inside an argument: the rest of the evaluation depends on the text and the pass
// alone. A state already met gives the outcome at once; a new one is kept until it is known.
// States are kept only while the flag is clear, so that the flag at the end is theirs.
// Keeping them costs a hash and a copy of the text each; in an evaluation where they are
// almost never met again, they stop being kept (what is found changes no outcome).
// States are kept for the first RESTARTS_ALWAYS_KEPT restarts, and after them while at least one
// in RESTART_FOUND_ONE_IN is found again; chosen with the proofs' give-up (PROOFS_ALWAYS_TRIED,
// chain_flag_proof.h), on the same rows.
constexpr std::int32_t RESTARTS_ALWAYS_KEPT = 1024;
constexpr std::int32_t RESTART_FOUND_ONE_IN = 32;

bool restartsKept(const MemoState& m) {
    return m.restartsKept <= RESTARTS_ALWAYS_KEPT ||
           m.restartsFound * RESTART_FOUND_ONE_IN >= m.restartsKept;
}

bool restartAt(FlatEvaluation& f, std::int32_t priority, double& value) {
    MemoState& m = *f.c.memo;
    if (!f.inArgument || !f.c.layers.outcomeMemo || g_pointFailed != 0 || !restartsKept(m))
        return false;
    const MemoKey key = makeMemoKey(f.text.chars, f.len, static_cast<std::uint8_t>(priority));
    const MemoHit hit = findOutcome(m.table, key);
    if (hit.found) {
        ++m.restartsFound;
        if (hit.setsFlag) g_pointFailed = 1;
        value = hit.value;
        return true;
    }
    ++m.restartsKept;
    if (m.pendingCount == PENDING_CAPACITY) return false;
    const std::int32_t place = keepKeyText(m.table, key);
    if (place >= 0) m.pending[m.pendingCount++] = {key, place};
    return false;
}

// Every state a level kept was met with the flag clear: what it is at the level's end is theirs.
void levelEnds(EngineContext& c, std::int32_t pendingBase, double value) {
    MemoState& m = *c.memo;
    for (std::int32_t k = pendingBase; k < m.pendingCount; ++k) {
        rememberOutcome(m.table, m.pending[k].key, m.pending[k].place, value, g_pointFailed != 0);
    }
    m.pendingCount = pendingBase;
}

// A new outermost evaluation empties the table, every slot at once by a new generation.
void startOutcomeMemo(EngineContext& c) {
    MemoState& m = *c.memo;
    if (++m.table.generation == 0) {
        std::memset(m.table.slots, 0, sizeof m.table.slots);
        m.table.generation = 1;
    }
    m.table.arenaUsed = 0;
    m.table.filled = 0;
    m.restartsKept = 0;
    m.restartsFound = 0;
}

}  // namespace

void registerOutcomeMemo(AcceleratorHooks& hooks) {
    hooks.findPieceText = findPieceText;
    hooks.keepPieceText = keepPieceText;
    hooks.restartAt = restartAt;
    hooks.levelBegins = [](EngineContext& c) { return c.memo->pendingCount; };
    hooks.levelEnds = levelEnds;
    hooks.findText = [](EngineContext& c, const MemoKey& key) {
        return findOutcome(c.memo->table, key);
    };
    hooks.keepKeyText = [](EngineContext& c, const MemoKey& key) {
        return keepKeyText(c.memo->table, key);
    };
    hooks.rememberText = [](EngineContext& c, const MemoKey& key, std::int32_t place, double value,
                            bool setsFlag) {
        rememberOutcome(c.memo->table, key, place, value, setsFlag);
    };
    addOutermostBegins(hooks, startOutcomeMemo);
}
