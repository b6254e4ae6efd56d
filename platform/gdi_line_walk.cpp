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

// A line walks `major` steps along its major axis p, one pixel each, from (p0, q0). At step k
// the minor axis q has moved m(k) = floor((2 k minor + major) / (2 major)) pixels: k minor /
// major rounded half up. The walk keeps error = 2 k minor + major - 2 major m(k) in [0, 2 major).
struct Walk {
    std::int64_t p0, q0;
    std::int64_t pStep, qStep;  // +1 or -1
    std::int64_t major, minor;  // |delta| on each axis
};

// The part of the walk that can paint, and the walk's state at its first step.
struct Run {
    std::int64_t first, last;  // steps, inclusive
    std::int64_t q;            // minor coordinate at `first`
    std::int64_t error;        // error at `first`
};

// The first step whose minor offset is at least `offset`; `major` when there is none.
Wide firstStepReaching(const Walk& w, Wide offset) {
    if (offset <= 0) return 0;
    if (offset > w.minor) return w.major;
    return ceilDiv(2 * Wide{w.major} * offset - w.major, 2 * Wide{w.minor});
}

// Steps k for which start + direction * k lies in [lo, hi].
void stepsInside(std::int64_t start, std::int64_t direction, std::int64_t lo, std::int64_t hi,
                 Wide& first, Wide& last) {
    first = direction > 0 ? Wide{lo} - start : Wide{start} - hi;
    last = direction > 0 ? Wide{hi} - start : Wide{start} - lo;
}

// Steps whose major coordinate lies in [0, pLimit] and minor coordinate in [qLo, qHi]; false
// when there are none. The minor offset m(k) never decreases, so the minor limits bound an
// interval of steps too, found by division instead of by walking.
bool visibleRun(const Walk& w, std::int64_t pLimit, std::int64_t qLo, std::int64_t qHi, Run& run) {
    const std::int64_t p1 = w.p0 + w.pStep * w.major;
    const std::int64_t q1 = w.q0 + w.qStep * w.minor;
    if (w.p0 >= 0 && w.p0 <= pLimit && p1 >= 0 && p1 <= pLimit && w.q0 >= qLo && w.q0 <= qHi &&
        q1 >= qLo && q1 <= qHi) {
        run = Run{0, w.major - 1, w.q0, w.major};  // wholly inside: nothing to work out
        return true;
    }
    Wide alongFirst, alongLast, acrossFirst, acrossLast;
    stepsInside(w.p0, w.pStep, 0, pLimit, alongFirst, alongLast);
    stepsInside(w.q0, w.qStep, qLo, qHi, acrossFirst, acrossLast);
    const Wide first = std::max({Wide{0}, alongFirst, firstStepReaching(w, acrossFirst)});
    const Wide last =
        std::min({Wide{w.major - 1}, alongLast, firstStepReaching(w, acrossLast + 1) - 1});
    if (first > last) return false;
    const Wide twiceMajor = 2 * Wide{w.major};
    const Wide numerator = 2 * first * w.minor + w.major;
    const Wide offset = floorDiv(numerator, twiceMajor);
    run = Run{static_cast<std::int64_t>(first), static_cast<std::int64_t>(last),
              static_cast<std::int64_t>(w.q0 + w.qStep * offset),
              static_cast<std::int64_t>(numerator - offset * twiceMajor)};
    return true;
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
    const std::int64_t dp = alongX ? dx : dy;
    const std::int64_t dq = alongX ? dy : dx;
    const Walk walk{alongX ? x0 : y0, alongX ? y0 : x0,  dp < 0 ? -1 : 1,
                    dq < 0 ? -1 : 1,  dp < 0 ? -dp : dp, dq < 0 ? -dq : dq};
    if (walk.major == 0) return;
    const std::int64_t pLimit = (alongX ? target.width : target.height) - 1;
    const std::int64_t qLimit = (alongX ? target.height : target.width) - 1;

    // A pen of width w covers the path pixel and the pixels at offsets [spanLo, spanHi] across,
    // so the path itself may run just outside and still paint.
    const std::int64_t spanLo = -(pen.width - 1) / 2;
    const std::int64_t spanHi = pen.width / 2;
    Run run;
    if (!visibleRun(walk, pLimit, -spanHi, qLimit - spanLo, run)) return;

    const bool dashed = pen.style == PS_DASH && pen.width == 1;
    std::int64_t phase = run.first % kDashPeriod;
    std::int64_t p = walk.p0 + walk.pStep * run.first;
    std::int64_t q = run.q;
    std::int64_t error = run.error;
    for (std::int64_t k = run.first; k <= run.last; ++k) {
        if (!dashed || phase < kDashOn) {
            for (std::int64_t side = std::max(q + spanLo, std::int64_t{0});
                 side <= std::min(q + spanHi, qLimit); ++side) {
                const std::int64_t x = alongX ? p : side;
                const std::int64_t y = alongX ? side : p;
                target.pixels[y * target.stride + x] = pen.color;
            }
        }
        if (++phase == kDashPeriod) phase = 0;
        p += walk.pStep;
        error += 2 * walk.minor;
        if (error >= 2 * walk.major) {
            error -= 2 * walk.major;
            q += walk.qStep;
        }
    }
}

}  // namespace platform::gdi
