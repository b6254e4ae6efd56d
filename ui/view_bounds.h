// The bounds the plot's zoom and pan lead to: whole numbers, each span at least 1, every bound
// within what a bound field holds and reads back. Pure arithmetic on TableBounds.
#pragma once

#include <cstdint>

#include "ui/table_bounds.h"

// No bound the plot's own actions set goes beyond this either way: eight digits and a sign fit
// the nine characters a bound field gives.
constexpr std::int32_t VIEW_BOUND_LIMIT = 99999999;

// The span one zoom step in (`steps` > 0) or out (< 0) leads to, step by step along the ladder
// 1, 2, 3, 4, 5, 6, 8, then 10, 12, 15, 20, 25, 30, 40, 50, 60, 80 times every power of ten:
// an off-ladder span goes to the ladder's next value in that direction, and zooming in and out
// again comes back to the same span. Never below 1.
std::int64_t zoomedSpan(std::int64_t span, int steps);

// The bounds zoomed by `steps` about the point (anchorX, anchorY), which keeps its place in the
// plot to within the rounding of the new bounds to whole numbers (halves to the even one). An axis
// that would leave the limits is moved back inside them; one whose span would not fit at all
// stays as it was.
TableBounds zoomedBounds(const TableBounds& bounds, int steps, double anchorX, double anchorY);

// The bounds moved by whole units, as far as the limits allow.
TableBounds shiftedBounds(const TableBounds& bounds, std::int64_t unitsX, std::int64_t unitsY);

// The bounds a drag leads to: `start` moved with the pointer, which went `dx` columns right and
// `dy` rows down on a plot of `width` x `height` pixels, each axis rounded to whole units.
TableBounds draggedBounds(const TableBounds& start, std::int32_t dx, std::int32_t dy,
                          std::int32_t width, std::int32_t height);
