// A fixed-size open-addressing table from (phase, text) to an evaluation's outcome.
#include "engine/outcome_memo.h"

#include <cstring>

namespace {

constexpr std::uint32_t kSlots = 32768;  // a power of two; at most half are ever filled
// Room for every suffix of a 1023-byte text, the arguments that run to the end of the text.
constexpr std::uint32_t kArenaBytes = 1u << 21;

struct Slot {
    std::uint32_t generation;  // the slot is filled when it equals the table's generation
    std::uint32_t hash;
    std::uint32_t offset;
    std::int32_t length;
    double value;
    std::uint8_t phase;
    bool setsFlag;
};

struct Memo {
    Slot slots[kSlots];
    char arena[kArenaBytes];
    std::uint32_t arenaUsed;
    std::uint32_t filled;
    std::uint32_t generation;
};

Memo s_memo;

std::uint32_t hashText(const char* text, std::int32_t len, std::uint8_t phase) {
    // Sixteen bytes a round in two independent lanes: texts can be long, and every lookup
    // hashes the whole text.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t a = kMultiplier ^ static_cast<std::uint64_t>(len) ^ (std::uint64_t{phase} << 40);
    std::uint64_t b = 0xC4CEB9FE1A85EC53ull;
    std::int32_t i = 0;
    for (; i + 16 <= len; i += 16) {
        std::uint64_t first;
        std::uint64_t second;
        std::memcpy(&first, text + i, sizeof first);
        std::memcpy(&second, text + i + 8, sizeof second);
        a = (a ^ first) * kMultiplier;
        b = (b ^ second) * kMultiplier;
        a ^= a >> 29;
        b ^= b >> 31;
    }
    std::uint64_t tail[2] = {0, 0};
    std::memcpy(tail, text + i, static_cast<std::size_t>(len - i));
    a = (a ^ tail[0]) * kMultiplier;
    b = (b ^ tail[1]) * kMultiplier;
    const std::uint64_t h = (a ^ (b >> 17) ^ (b << 13)) * 0xFF51AFD7ED558CCDull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

void resetOutcomeMemo() {
    // A new generation empties every slot at once.
    if (++s_memo.generation == 0) {
        std::memset(s_memo.slots, 0, sizeof s_memo.slots);
        s_memo.generation = 1;
    }
    s_memo.arenaUsed = 0;
    s_memo.filled = 0;
}

MemoKey makeMemoKey(const char* text, std::int32_t len, std::uint8_t phase) {
    return {text, len, phase, hashText(text, len, phase)};
}

MemoHit findOutcome(const MemoKey& key) {
    for (std::uint32_t i = key.hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const Slot& slot = s_memo.slots[i];
        if (slot.generation != s_memo.generation) return {false, false, 0.0};
        if (slot.hash == key.hash && slot.length == key.len && slot.phase == key.phase &&
            std::memcmp(s_memo.arena + slot.offset, key.text, static_cast<std::size_t>(key.len)) ==
                0) {
            return {true, slot.setsFlag, slot.value};
        }
    }
}

std::int32_t keepKeyText(const MemoKey& key) {
    if (kArenaBytes - s_memo.arenaUsed < static_cast<std::uint32_t>(key.len)) return -1;
    const std::uint32_t place = s_memo.arenaUsed;
    std::memcpy(s_memo.arena + place, key.text, static_cast<std::size_t>(key.len));
    s_memo.arenaUsed += static_cast<std::uint32_t>(key.len);
    return static_cast<std::int32_t>(place);
}

void rememberOutcome(const MemoKey& key, std::int32_t place, double value, bool setsFlag) {
    if (place < 0 || s_memo.filled >= kSlots / 2) return;
    std::uint32_t i = key.hash & (kSlots - 1);
    while (s_memo.slots[i].generation == s_memo.generation) i = (i + 1) & (kSlots - 1);
    s_memo.slots[i] = {s_memo.generation, key.hash, static_cast<std::uint32_t>(place),
                       key.len,           value,    key.phase,
                       setsFlag};
    ++s_memo.filled;
}
