#include "platform/gdi_line_walk.h"

#include <algorithm>

namespace platform::gdi {

namespace {

// Spans of 32-bit coordinates need 33 bits, and their products 66: wider than 64 bits.
using Wide = __int128;

// A one-pixel dashed pen paints 18 pixels and skips 6, counted from the line's first pixel.
constexpr std::int64_t kDashOn = 18;
constexpr std::int64_t kDashPeriod = 24;

Wide floorDiv(Wide n, Wide d) {
    return n / d - ((n % d != 0 && n < 0) ? 1 : 0);
}
Wide ceilDiv(Wide n, Wide d) {
    return n / d + ((n % d != 0 && n > 0) ? 1 : 0);
}

// The walk along the major axis takes `major` steps; at step k the minor axis has moved
// m(k) = floor((2 k minor + major) / (2 major)) pixels, k * minor / major rounded half up.
struct Walk {
    std::int64_t major = 0;  // |delta| on the major axis: the number of pixels painted
    std::int64_t minor = 0;  // |delta| on the minor axis
};

// The first step whose minor offset is at least `offset`.
Wide firstStepReaching(const Walk& w, Wide offset) {
    if (offset <= 0) return 0;
    if (offset > w.minor) return w.major;  // never
    return ceilDiv(2 * Wide{w.major} * offset - w.major, 2 * Wide{w.minor});
}

// Steps k in [first, last] for which start + direction * k lies in [lo, hi].
struct StepRange {
    Wide first;
    Wide last;
};
StepRange stepsInside(std::int64_t start, std::int64_t direction, std::int64_t lo,
                      std::int64_t hi) {
    if (direction > 0) return {Wide{lo} - start, Wide{hi} - start};
    return {Wide{start} - hi, Wide{start} - lo};
}

}  // namespace

void drawLine(const PixelBuffer& target, std::int32_t x0, std::int32_t y0, std::int32_t x1,
              std::int32_t y1, const Pen& pen) {
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0) return;
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    // Mostly horizontal lines (ties included) walk along x; wide pens thicken across the walk,
    // toward +y for those and toward +x for mostly vertical ones.
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t p0 = alongX ? x0 : y0;
    const std::int64_t q0 = alongX ? y0 : x0;
    const std::int64_t dp = alongX ? dx : dy;
    const std::int64_t dq = alongX ? dy : dx;
    const std::int64_t pStep = dp < 0 ? -1 : 1;
    const std::int64_t qStep = dq < 0 ? -1 : 1;
    const Walk walk{dp * pStep, dq * qStep};
    if (walk.major == 0) return;
    const std::int64_t pLimit = (alongX ? target.width : target.height) - 1;
    const std::int64_t qLimit = (alongX ? target.height : target.width) - 1;

    // A pen of width w covers the path pixel and the pixels at offsets [spanLo, spanHi] across.
    const std::int64_t spanLo = -(pen.width - 1) / 2;
    const std::int64_t spanHi = pen.width / 2;
    const bool dashed = pen.style == PS_DASH && pen.width == 1;

    // Visible steps: the major coordinate inside the bitmap, the path's minor coordinate within
    // reach of it. The minor offset m(k) grows with k, so its limits bound an interval of steps.
    StepRange along = stepsInside(p0, pStep, 0, pLimit);
    StepRange across = stepsInside(q0, qStep, -spanHi, qLimit - spanLo);
    Wide first = std::max({Wide{0}, along.first, firstStepReaching(walk, across.first)});
    Wide last =
        std::min({Wide{walk.major - 1}, along.last, firstStepReaching(walk, across.last + 1) - 1});
    if (first > last) return;

    // The walk's state at the first visible step, as the unclipped walk would have it there.
    const Wide twiceMajor = 2 * Wide{walk.major};
    Wide numerator = 2 * first * walk.minor + walk.major;
    const Wide offset = floorDiv(numerator, twiceMajor);
    std::int64_t error = static_cast<std::int64_t>(numerator - offset * twiceMajor);
    std::int64_t p = static_cast<std::int64_t>(p0 + pStep * first);
    std::int64_t q = static_cast<std::int64_t>(q0 + qStep * offset);
    std::int64_t phase = static_cast<std::int64_t>(first % kDashPeriod);
    const std::int64_t twiceMajor64 = 2 * walk.major;
    const std::int64_t twiceMinor64 = 2 * walk.minor;

    for (std::int64_t k = static_cast<std::int64_t>(first); k <= last; ++k) {
        if (!dashed || phase < kDashOn) {
            for (std::int64_t side = q + spanLo; side <= q + spanHi; ++side) {
                if (side < 0 || side > qLimit) continue;
                std::int64_t x = alongX ? p : side;
                std::int64_t y = alongX ? side : p;
                target.pixels[y * target.stride + x] = pen.color;
            }
        }
        if (++phase == kDashPeriod) phase = 0;
        p += pStep;
        error += twiceMinor64;
        if (error >= twiceMajor64) {
            error -= twiceMajor64;
            q += qStep;
        }
    }
}

}  // namespace platform::gdi
