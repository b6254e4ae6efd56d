// Layer "outcome memo" (g_engineLayers.outcomeMemo); its users are argument_evaluation.cpp
// (evaluatePiece), function_chains.cpp (the chains' levels) and flat_evaluation.cpp
// (restartState).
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
// (OutcomeMemoTable, a field of EvaluationCaches).
#include "engine/fast/outcome_memo.h"

#include <cstring>

namespace {

constexpr std::uint32_t kSlots = OUTCOME_MEMO_SLOTS;
constexpr std::uint32_t kArenaBytes = OUTCOME_MEMO_ARENA_BYTES;
using Slot = OutcomeMemoSlot;

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// Eight bytes into the lane that the word's place from the end selects: two independent lanes,
// as texts can be long and every lookup hashes a whole text.
void takeWord(SuffixHasher& hasher) {
    std::uint64_t word;
    std::memcpy(&word, hasher.end - 8 * (hasher.words + 1), sizeof word);
    std::uint64_t& lane = hasher.lanes[hasher.words & 1];
    lane = (lane ^ word) * kMultiplier;
    lane ^= lane >> 29;
    ++hasher.words;
}

}  // namespace

SuffixHasher startSuffixHash(const char* end) {
    return {end, 0, {kMultiplier, 0xC4CEB9FE1A85EC53ull}};
}

MemoKey suffixKey(SuffixHasher& hasher, const char* begin, std::uint8_t phase) {
    const auto len = static_cast<std::int32_t>(hasher.end - begin);
    if ((hasher.words & 1) != 0 && 8 * (hasher.words + 1) <= len) takeWord(hasher);
    // Then two words a round, one into each lane, while both fit.
    std::uint64_t a = hasher.lanes[0];
    std::uint64_t b = hasher.lanes[1];
    std::int32_t words = hasher.words;
    for (; 8 * (words + 2) <= len; words += 2) {
        std::uint64_t first;
        std::uint64_t second;
        std::memcpy(&first, hasher.end - 8 * (words + 1), sizeof first);
        std::memcpy(&second, hasher.end - 8 * (words + 2), sizeof second);
        a = (a ^ first) * kMultiplier;
        b = (b ^ second) * kMultiplier;
        a ^= a >> 29;
        b ^= b >> 29;
    }
    hasher.lanes[0] = a;
    hasher.lanes[1] = b;
    hasher.words = words;
    if (8 * (hasher.words + 1) <= len) takeWord(hasher);
    // The bytes before the last whole word, with the length and the phase, end the hash.
    const std::int32_t headLength = len - 8 * hasher.words;
    std::uint64_t head = 0;
    if (len >= 8) {
        // Eight bytes of the text from its begin, with those of the last whole word masked off.
        std::memcpy(&head, begin, sizeof head);
        head &= headLength == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * headLength);
    } else {
        std::memcpy(&head, begin, static_cast<std::size_t>(headLength));
    }
    a = (hasher.lanes[0] ^ head) * kMultiplier;
    b = (hasher.lanes[1] ^ static_cast<std::uint64_t>(len) ^ (std::uint64_t{phase} << 32)) *
        kMultiplier;
    const std::uint64_t h = (a ^ (b >> 17) ^ (b << 13)) * 0xFF51AFD7ED558CCDull;
    return {begin, len, phase, static_cast<std::uint32_t>(h ^ (h >> 32))};
}

MemoKey makeMemoKey(const char* text, std::int32_t len, std::uint8_t phase) {
    SuffixHasher hasher = startSuffixHash(text + len);
    return suffixKey(hasher, text, phase);
}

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
