#include "plot/curve_colour.h"

#include <cstdint>

#include "plot/curve_colour_seam.h"

namespace {

// A linear congruential generator whose state only the traces advance, so every run draws the
// same colours in the same order.
std::uint32_t g_colourState = 1;

std::uint32_t nextRandom() {
    g_colourState = g_colourState * 214013u + 2531011u;
    return (g_colourState >> 16) & 0x7FFFu;
}

}  // namespace

COLORREF nextCurveColour() {
    return (nextRandom() + 0x7FFFFFu) % 0xFFFFFFu;
}

void resetCurveColourSequence() {
    g_colourState = 1;
}
