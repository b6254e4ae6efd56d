// Bresenham lines clipped analytically: the walk starts at the first visible pixel in the state
// the unclipped walk would have there, so a line toward a far point costs only what is seen.
#pragma once

#include <cstdint>

#include "platform/gdi_handles.h"

namespace platform::gdi {

// Paints the pixels from (x0, y0) up to but not including (x1, y1) with `pen`.
void drawLine(const PixelBuffer& target, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1, const Pen& pen);

}  // namespace platform::gdi
