// Layer "pass skipping" (its header is in pass_skipping.cpp). The scan asks it at every index,
// so passesOver is inline here.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_state.h"
#include "engine/operator_index.h"

// Where no name of the pass's priority (`bit`, its bytes `passBytes`) can begin at index i, the
// index is passed over at once, and so is every index up to the next byte that can begin one
// (the text holds no NUL before its terminator): a long number text the last rewrite wrote among
// them. Gives whether i moved.
inline bool passesOver(const FlatEvaluation& f, std::int32_t& i, std::uint8_t bit,
                       const char* passBytes) {
    if (!g_engineLayers.passSkipping ||
        (g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])] & bit) != 0) {
        return false;
    }
    ++i;
    i += static_cast<std::int32_t>(std::strcspn(f.text.chars + i, passBytes));
    return true;
}

// Bit p-1 set: a name of priority p may begin somewhere in the text as it stands (which holds no
// NUL before its terminator).
std::uint8_t passMask(const FlatEvaluation& f);
