// Layer "pass skipping" (g_engineLayers.passSkipping), in passMask here and passesOver
//   (pass_skipping.h); the evaluation of a level asks passMask which passes to make, and the
//   scan asks passesOver at every index.
// Replaces: the scan of a pass in which no byte of the text begins a name of its priority, and
//   the matcher's call at each index where no name of the pass's priority can begin.
// Same outcome because:
//   1. At such an index the literal scan passes over; rewrites bring in only number texts, whose
//      bytes are in every text's mask.
// Assumes of the vocabulary: the operator index lists every name's first byte (built from the
//   table by initTables).
// Covered by: EngineLayersOff.*/pass_skipping_off.
#include "engine/fast/pass_skipping.h"

std::uint8_t passMask(const FlatEvaluation& f) {
    if (!g_engineLayers.passSkipping) return 7u;
    std::uint8_t mask = 0;
    if (f.len < 64) {
        // A short text byte by byte: three calls cost more than its bytes.
        for (std::int32_t i = 0; i < f.len; ++i) {
            mask |= g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])];
        }
        return mask & 7u;
    }
    for (int priority = 1; priority <= 3; ++priority) {
        const char* bytes = g_operatorIndex.passBytes[priority - 1];
        if (std::strcspn(f.text.chars, bytes) < static_cast<std::size_t>(f.len)) {
            mask |= static_cast<std::uint8_t>(1u << (priority - 1));
        }
    }
    return mask;
}
