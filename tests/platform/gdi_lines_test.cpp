// Lines from the current position: Bresenham pixels, the end point left out, dashes, width 2,
// and clipping that paints exactly what the unclipped walk would.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiLines = GdiTest;

// One stroke on an 8 by 4 canvas, with the picture expected afterwards as text rows.
struct LineCase {
    const char* name;
    int style;
    int width;
    POINT from;
    POINT to;
    std::vector<std::string> expected;
};

TEST_F(GdiLines, PaintsBresenhamPixelsUpToButNotIncludingTheEnd) {
    // The shallow line has 6 major and 2 minor steps. Its error starts at 6, grows by 4 a pixel
    // and moves down a row on reaching 12, so the rows get 2, 3 and 1 pixels. In the wide diagonal
    // both axes are equally long; it is walked along x, so the second pixel lies below the first.
    const LineCase cases[] = {
        {"rightward",
         PS_SOLID,
         1,
         {1, 1},
         {6, 1},
         {"........", ".#####..", "........", "........"}},
        {"leftward", PS_SOLID, 1, {6, 1}, {1, 1}, {"........", "..#####.", "........", "........"}},
        {"diagonal", PS_SOLID, 1, {0, 0}, {4, 4}, {"#.......", ".#......", "..#.....", "...#...."}},
        {"shallow", PS_SOLID, 1, {0, 0}, {6, 2}, {"##......", "..###...", ".....#..", "........"}},
        {"steep up", PS_SOLID, 1, {1, 3}, {2, 0}, {"........", "..#.....", ".#......", ".#......"}},
        {"zero length",
         PS_SOLID,
         1,
         {3, 2},
         {3, 2},
         {"........", "........", "........", "........"}},
        {"wide horizontal: the row below",
         PS_DASH,
         2,
         {1, 1},
         {6, 1},
         {"........", ".#####..", ".#####..", "........"}},
        {"wide vertical: the column right",
         PS_DASH,
         2,
         {2, 0},
         {2, 3},
         {"..##....", "..##....", "..##....", "........"}},
        {"wide diagonal counts as horizontal",
         PS_SOLID,
         2,
         {0, 0},
         {3, 3},
         {"#.......", "##......", ".##.....", "..#....."}},
        {"wide on the last row clips its neighbour",
         PS_SOLID,
         2,
         {4, 3},
         {8, 3},
         {"........", "........", "........", "....####"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(8, 4);
        HPEN pen = CreatePen(c.style, c.width, kBlack);
        HGDIOBJ old = SelectObject(canvas.dc, pen);
        MoveToEx(canvas.dc, c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc, c.to.x, c.to.y));
        EXPECT_EQ(art(canvas.dc), c.expected);
        // The pen must leave the DC before it can be deleted.
        SelectObject(canvas.dc, old);
        DeleteObject(pen);
    }
}

TEST_F(GdiLines, EachLineStartsWhereTheLastEnded) {
    Canvas canvas(5, 4);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 3, 0);
    // The first line leaves out (3, 0) but moves the position there, so this one paints the corner
    // as its first pixel.
    LineTo(canvas.dc, 3, 3);
    POINT position{};
    // MoveToEx hands back the position it replaces, which is the end of the last line even though
    // that pixel was not painted.
    MoveToEx(canvas.dc, 0, 0, &position);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 3);
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{"####.", "...#.", "...#.", "....."}));
}

TEST_F(GdiLines, OnePixelDashesAre18OnAnd6OffAfreshAtEveryLine) {
    Canvas canvas(60, 2);
    HPEN pen = CreatePen(PS_DASH, 1, kRed);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 60, 0);
    MoveToEx(canvas.dc, 0, 1, nullptr);
    LineTo(canvas.dc, 30, 1);
    LineTo(canvas.dc, 60, 1);
    // The first row is 18 + 6 + 18 + 6 + 12 = 60 pixels. In the second row the line from x = 30
    // begins a new dash, putting its gap at 48 to 53; a pattern carried over from the previous
    // line would put it at 42 to 47.
    const std::string dash(18, 'r'), gap(6, '.');
    EXPECT_EQ(art(canvas.dc),
              (std::vector<std::string>{
                  dash + gap + dash + gap + std::string(12, 'r'),
                  dash + gap + std::string(6, 'r') + dash + gap + std::string(6, 'r')}));
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

TEST_F(GdiLines, WiderDashedPensDrawSolid) {
    Canvas canvas(40, 3);
    HPEN pen = CreatePen(PS_DASH, 2, kBlue);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 40, 0);
    // Width 2 paints the line's own row and the one below, 40 pixels without a gap, and leaves the
    // third row white.
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{std::string(40, 'b'), std::string(40, 'b'),
                                                        std::string(40, '.')}));
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

// --- Clipping against references that know nothing of clipping ---------------------------

constexpr int kWidth = 23;
// Both references and drawnByGdi use this one picture size, so their pixel vectors can be compared
// directly.
constexpr int kHeight = 17;

struct PenCase {
    int style;
    int width;
};
// These cover a thin solid line, the dash pattern, a dashed pen wide enough to draw solid, and a
// width that adds a pixel on both sides.
const PenCase kPens[] = {{PS_SOLID, 1}, {PS_DASH, 1}, {PS_DASH, 2}, {PS_SOLID, 3}};

using Picture = std::vector<std::uint32_t>;

void paintAcross(Picture& picture, bool alongX, std::int64_t p, std::int64_t q, int width) {
    // Integer division puts the extra pixel of an even width on the higher side: width 2 covers q
    // and q + 1, width 3 covers q - 1 to q + 1. A wide line just outside the picture can therefore
    // still paint its edge.
    for (std::int64_t side = q - (width - 1) / 2; side <= q + width / 2; ++side) {
        std::int64_t x = alongX ? p : side;
        std::int64_t y = alongX ? side : p;
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) picture[y * kWidth + x] = kBlack;
    }
}

bool dashOn(const PenCase& pen, std::int64_t step) {
    // Steps count from the line's first pixel, visible or not: 0 to 17 paint, 18 to 23 do not, and
    // 24 paints again.
    return pen.style != PS_DASH || pen.width > 1 || step % 24 < 18;
}

// A line as both references see it: walked along its major axis p, thickened along q.
struct Geometry {
    bool alongX;
    // major is also the number of pixels along the line, since the end point is left out; it is 0
    // when both ends coincide.
    std::int64_t p0, q0, pStep, qStep, major, minor;
};
Geometry geometryOf(POINT from, POINT to) {
    // Widening before the subtraction is needed because INT_MAX - INT_MIN does not fit in an int.
    std::int64_t dx = std::int64_t{to.x} - from.x, dy = std::int64_t{to.y} - from.y;
    // Equal lengths count as along x, which decides where a wide diagonal gets its extra pixel.
    bool alongX = std::abs(dx) >= std::abs(dy);
    std::int64_t dp = alongX ? dx : dy, dq = alongX ? dy : dx;
    return Geometry{alongX,          alongX ? from.x : from.y, alongX ? from.y : from.x,
                    dp < 0 ? -1 : 1, dq < 0 ? -1 : 1,          std::abs(dp),
                    std::abs(dq)};
}

// The whole walk, step by step from the first pixel, painting only what falls inside.
Picture naiveWalk(POINT from, POINT to, const PenCase& pen) {
    Picture picture(kWidth * kHeight, kWhite);
    const Geometry g = geometryOf(from, to);
    // Starting at half the threshold of 2 * major makes the minor axis step at the midpoint, which
    // is rounding half up.
    std::int64_t p = g.p0, q = g.q0, error = g.major;
    for (std::int64_t k = 0; k < g.major; ++k) {
        if (dashOn(pen, k)) paintAcross(picture, g.alongX, p, q, pen.width);
        p += g.pStep;
        error += 2 * g.minor;
        // One correction per step is enough, because minor never exceeds major.
        if (error >= 2 * g.major) {
            error -= 2 * g.major;
            q += g.qStep;
        }
    }
    return picture;
}

// For lines too long to walk: each visible column (or row) of the major axis on its own, the
// minor offset rounded half up from the exact ratio.
Picture byFormula(POINT from, POINT to, const PenCase& pen) {
    using Wide = __int128;
    Picture picture(kWidth * kHeight, kWhite);
    const Geometry g = geometryOf(from, to);
    for (std::int64_t p = 0; p < (g.alongX ? kWidth : kHeight); ++p) {
        // k is the step at which the walk reaches this column or row; a negative k lies before the
        // start.
        std::int64_t k = (p - g.p0) * g.pStep;
        // This also protects the division below: a line of zero length has major 0, so each k is
        // skipped.
        if (k < 0 || k >= g.major) continue;
        // This is k * minor / major plus one half, rounded down. With major 6 and minor 2, step 1
        // gives 10 / 12 = 0 and step 2 gives 14 / 12 = 1, as in the walk. Near the integer limits
        // the product can pass 64 bits, hence the wider type.
        auto m = static_cast<std::int64_t>((2 * Wide{k} * g.minor + g.major) / (2 * Wide{g.major}));
        if (dashOn(pen, k)) paintAcross(picture, g.alongX, p, g.q0 + g.qStep * m, pen.width);
    }
    return picture;
}

Picture drawnByGdi(POINT from, POINT to, const PenCase& penCase) {
    Canvas canvas(kWidth, kHeight);
    HPEN pen = CreatePen(penCase.style, penCase.width, kBlack);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    MoveToEx(canvas.dc, from.x, from.y, nullptr);
    LineTo(canvas.dc, to.x, to.y);
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
    // The pixels are read while the canvas still exists; its destructor runs after the return
    // value is made.
    return platform::memoryDcPixels(canvas.dc).pixels;
}

TEST_F(GdiLines, ClippedLinesMatchTheUnclippedWalk) {
    // Inside, just outside each edge, across corners, and far enough out that the first
    // visible pixel is thousands of steps into the walk.
    const POINT points[] = {{3, 4},      {20, 15},     {-1, 8},     {23, 8},     {11, -1},
                            {11, 17},    {0, 0},       {22, 16},    {-7, -30},   {40, -2},
                            {-1000, 5},  {5, 1000},    {-20011, 7}, {9, -19993}, {15007, 14999},
                            {-3, 12345}, {-17, -20000}};
    for (const POINT& from : points) {
        // Each pair is drawn in both directions, as the end left out and the rounding depend on
        // the direction. Pairs of equal points test lines of zero length.
        for (const POINT& to : points) {
            for (const PenCase& pen : kPens) {
                SCOPED_TRACE(testing::Message()
                             << "(" << from.x << "," << from.y << ") -> (" << to.x << "," << to.y
                             << ") style " << pen.style << " width " << pen.width);
                ASSERT_EQ(drawnByGdi(from, to, pen), naiveWalk(from, to, pen));
            }
        }
    }
}

TEST_F(GdiLines, LinesTowardTheEndsOfTheIntegerRangeMatchTheExactRatio) {
    const POINT inside{11, 8};
    // Walking these lines would take up to about four billion steps, so they are checked with
    // byFormula instead of naiveWalk.
    const POINT far[] = {{INT_MAX, INT_MAX / 3}, {INT_MIN, 5},  {7, INT_MIN},
                         {INT_MAX, INT_MIN},     {12, INT_MAX}, {INT_MIN, INT_MIN},
                         {INT_MAX, -500000000},  {-1, INT_MAX}, {INT_MIN + 1, INT_MAX}};
    for (const POINT& point : far) {
        for (const PenCase& pen : kPens) {
            // Drawn inward, the line starts far outside, so the dash phase at the first visible
            // pixel depends on a very large step number.
            for (bool outward : {true, false}) {
                POINT from = outward ? inside : point, to = outward ? point : inside;
                SCOPED_TRACE(testing::Message()
                             << "(" << from.x << "," << from.y << ") -> (" << to.x << "," << to.y
                             << ") style " << pen.style << " width " << pen.width);
                ASSERT_EQ(drawnByGdi(from, to, pen), byFormula(from, to, pen));
            }
        }
    }
    // A line that runs entirely outside paints nothing.
    EXPECT_EQ(drawnByGdi({INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, kPens[2]),
              Picture(kWidth * kHeight, kWhite));
}

}  // namespace
