#include "ui/view_bounds.h"

#include <algorithm>
#include <cmath>

namespace {

// The ladder of spans, within one power of ten from 10 up.
constexpr std::int64_t DECADE[] = {10, 12, 15, 20, 25, 30, 40, 50, 60, 80};
constexpr std::int64_t SMALL[] = {1, 2, 3, 4, 5, 6, 8};
constexpr std::int64_t MAX_SPAN = 2 * std::int64_t{VIEW_BOUND_LIMIT};

// The ladder's value after (up) or before (down) `span`.
std::int64_t ladderStep(std::int64_t span, bool up) {
    std::int64_t best = up ? INT64_MAX : 1;
    auto consider = [&](std::int64_t value) {
        if (up && value > span) best = std::min(best, value);
        if (!up && value < span) best = std::max(best, value);
    };
    for (std::int64_t v : SMALL) consider(v);
    for (std::int64_t power = 1; power <= MAX_SPAN; power *= 10) {
        for (std::int64_t v : DECADE) consider(v * power);
    }
    return best;
}

// To the nearest whole number, halves to the even one: zooming again and again at one point of
// a plot with an odd span then does not drift the same way each time.
std::int64_t roundToWhole(double v) {
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// One axis [low, high] zoomed to `span` about `anchor`, moved inside the limits.
bool zoomAxis(std::int32_t& low, std::int32_t& high, std::int64_t span, double anchor) {
    if (span > MAX_SPAN) return false;
    const double fraction = (anchor - low) / (double(high) - double(low));
    std::int64_t newLow = roundToWhole(anchor - fraction * double(span));
    newLow = std::clamp<std::int64_t>(newLow, -VIEW_BOUND_LIMIT, VIEW_BOUND_LIMIT - span);
    low = static_cast<std::int32_t>(newLow);
    high = static_cast<std::int32_t>(newLow + span);
    return true;
}

// One axis moved by `units`, no further than the limits.
void shiftAxis(std::int32_t& low, std::int32_t& high, std::int64_t units) {
    const std::int64_t lowest = -VIEW_BOUND_LIMIT - std::int64_t{low};
    const std::int64_t highest = VIEW_BOUND_LIMIT - std::int64_t{high};
    // Bounds set by hand beyond the limits are not pulled back by a move.
    units = std::clamp<std::int64_t>(units, std::min<std::int64_t>(lowest, 0),
                                     std::max<std::int64_t>(highest, 0));
    low = static_cast<std::int32_t>(low + units);
    high = static_cast<std::int32_t>(high + units);
}

}  // namespace

std::int64_t zoomedSpan(std::int64_t span, int steps) {
    for (; steps > 0 && span > 1; --steps) span = ladderStep(span, false);
    for (; steps < 0; ++steps) span = ladderStep(span, true);
    return std::max<std::int64_t>(span, 1);
}

TableBounds zoomedBounds(const TableBounds& b, int steps, double anchorX, double anchorY) {
    TableBounds out = b;
    const std::int64_t spanX = std::int64_t{b.X2} - b.X1;
    const std::int64_t spanY = std::int64_t{b.Y2} - b.Y1;
    if (!zoomAxis(out.X1, out.X2, zoomedSpan(spanX, steps), anchorX)) {
        out.X1 = b.X1;
        out.X2 = b.X2;
    }
    if (!zoomAxis(out.Y1, out.Y2, zoomedSpan(spanY, steps), anchorY)) {
        out.Y1 = b.Y1;
        out.Y2 = b.Y2;
    }
    return out;
}

TableBounds shiftedBounds(const TableBounds& b, std::int64_t unitsX, std::int64_t unitsY) {
    TableBounds out = b;
    shiftAxis(out.X1, out.X2, unitsX);
    shiftAxis(out.Y1, out.Y2, unitsY);
    return out;
}

TableBounds draggedBounds(const TableBounds& start, std::int32_t dx, std::int32_t dy,
                          std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return start;
    const double spanX = double(start.X2) - double(start.X1);
    const double spanY = double(start.Y2) - double(start.Y1);
    // The picture follows the pointer: dragged right, it shows what lay to the left; dragged
    // down, what lay above.
    return shiftedBounds(start, roundToWhole(-dx * spanX / width),
                         roundToWhole(dy * spanY / height));
}
