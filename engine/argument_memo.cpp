// A fixed-size open-addressing table from argument text to its evaluation's outcome.
#include "engine/argument_memo.h"

#include <cstring>

namespace {

// Each slot keeps a result and the offset of its text in a shared arena, so storing an entry
// allocates nothing. The hash from hashArgument goes to both findArgument and rememberArgument,
// which probe linearly from its low 12 bits. resetArgumentMemo must run before the first lookup:
// in zeroed storage generation 0 matches every slot, so a probe would find no empty one to stop
// at.
constexpr std::uint32_t kSlots = 4096;  // a power of two; at most half are ever filled
constexpr std::uint32_t kArenaBytes = 1u << 17;

struct Slot {
    std::uint32_t generation;  // the slot is filled when it equals the table's generation
    std::uint32_t hash;
    std::uint32_t offset;
    std::int32_t length;
    double value;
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

}  // namespace

void resetArgumentMemo() {
    // A new generation empties every slot at once.
    if (++s_memo.generation == 0) {
        // After the counter wraps, slots left from long-past generations could match again, so
        // they are wiped; 0 stays reserved for empty.
        std::memset(s_memo.slots, 0, sizeof s_memo.slots);
        s_memo.generation = 1;
    }
    s_memo.arenaUsed = 0;
    s_memo.filled = 0;
}

std::uint32_t hashArgument(const char* text, std::int32_t len) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::int32_t i = 0; i < len; ++i) {
        h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    return h;
}

MemoHit findArgument(const char* text, std::int32_t len, std::uint32_t hash) {
    // Slot 4095 is followed by slot 0. The loop ends because rememberArgument leaves at least half
    // the slots empty.
    for (std::uint32_t i = hash & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
        const Slot& slot = s_memo.slots[i];
        if (slot.generation != s_memo.generation) return {false, false, 0.0};
        if (slot.hash == hash && slot.length == len &&
            std::memcmp(s_memo.arena + slot.offset, text, static_cast<std::size_t>(len)) == 0) {
            return {true, slot.setsFlag, slot.value};
        }
    }
}

void rememberArgument(const char* text, std::int32_t len, std::uint32_t hash, double value,
                      bool setsFlag) {
    if (s_memo.filled >= kSlots / 2 ||
        kArenaBytes - s_memo.arenaUsed < static_cast<std::uint32_t>(len)) {
        return;
    }
    // No search for an equal text is made here: a duplicate would take a later slot and never be
    // reached.
    std::uint32_t i = hash & (kSlots - 1);
    while (s_memo.slots[i].generation == s_memo.generation) i = (i + 1) & (kSlots - 1);
    std::memcpy(s_memo.arena + s_memo.arenaUsed, text, static_cast<std::size_t>(len));
    s_memo.slots[i] = {s_memo.generation, hash, s_memo.arenaUsed, len, value, setsFlag};
    s_memo.arenaUsed += static_cast<std::uint32_t>(len);
    ++s_memo.filled;
}
