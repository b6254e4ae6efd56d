#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "plot/grid.h"
#include "tests/plot/plot_fixture.h"

namespace {

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0x0000FF;

// Columns (or rows) in which some pixel has `colour`; the frame's own ring is left out across
// the lines, and also along them when `inside` (the black frame would hide black lines there).
std::set<std::int32_t> linesOf(const platform::ShownPixels& p, std::uint32_t colour, bool columns,
                               bool inside) {
    std::set<std::int32_t> found;
    const std::int32_t edge = inside ? 1 : 0;
    for (std::int32_t y = columns ? 1 : edge; y < p.height - (columns ? 1 : edge); ++y) {
        for (std::int32_t x = columns ? edge : 1; x < p.width - (columns ? edge : 1); ++x) {
            if (p.at(x, y) == colour) found.insert(columns ? x : y);
        }
    }
    return found;
}

std::set<std::int32_t> every(std::int32_t step, std::int32_t last) {
    std::set<std::int32_t> out;
    for (std::int32_t v = 0; v <= last; v += step) out.insert(v);
    return out;
}

struct LineCase {
    const char* name;
    std::int32_t extent;  // width for vertical lines, height for horizontal ones
    std::int32_t low, high;
    std::set<std::int32_t> lines;  // where the grid pen draws, inside the frame
    std::int32_t axis;             // -1: no axis
};

// Vertical lines on an extent x 40 plot with Y bounds 1..2 (whose lines fall on the frame),
// horizontal ones on a 40 x extent plot with X bounds 1..2.
void checkLines(const LineCase& c, bool vertical) {
    SCOPED_TRACE(c.name);
    HeadlessPlot plot(vertical ? c.extent : 40, vertical ? 40 : c.extent);
    if (vertical) {
        drawGrid(g_mainSurface, false, c.low, c.high, 1, 2);
    } else {
        drawGrid(g_mainSurface, false, 1, 2, c.low, c.high);
    }
    const platform::ShownPixels p = pixelsOf(g_mainSurface);
    std::set<std::int32_t> expected;
    for (std::int32_t v : c.lines) {
        if (v >= 1 && v + 1 < c.extent) expected.insert(v);
    }
    EXPECT_EQ(linesOf(p, BLACK, vertical, true), expected);
    const std::set<std::int32_t> red = linesOf(p, RED, vertical, false);
    if (c.axis < 0) {
        EXPECT_TRUE(red.empty());
    } else {
        // The axis pen is two pixels wide: its own line and one neighbour.
        EXPECT_EQ(red.count(c.axis), 1u);
        for (std::int32_t v : red) EXPECT_LE(std::abs(v - c.axis), 1) << v;
    }
}

TEST(PlotGrid, VerticalLinePositionsAndAxis) {
    std::set<std::int32_t> from7 = {0, 21, 42, 64, 85, 107, 128, 171, 192, 214, 235, 257, 278, 300};
    std::set<std::int32_t> tens = every(20, 400);
    tens.erase(200);
    std::set<std::int32_t> fromZero = every(40, 400);
    fromZero.erase(0);
    std::set<std::int32_t> toZero = every(40, 400);
    toZero.erase(400);
    const LineCase cases[] = {
        {"400 wide, -10..10", 400, -10, 10, tens, 200},
        {"odd width 401 keeps the places", 401, -10, 10, tens, 200},
        {"300 wide, -7..7 truncates", 300, -7, 7, from7, 150},
        {"X1 = 0: the first line is the axis", 400, 0, 10, fromZero, 0},
        {"X2 = 0: the last line is the axis", 401, -10, 0, toZero, 400},
        {"no zero inside: no axis", 400, 1, 11, every(40, 400), -1},
        {"all negative: no axis", 400, -11, -1, every(40, 400), -1},
    };
    for (const LineCase& c : cases) checkLines(c, true);
}

TEST(PlotGrid, HorizontalLinesRunUpFromTheEvenHeight) {
    std::set<std::int32_t> rows = every(15, 300);
    rows.erase(150);
    const LineCase cases[] = {
        {"300 high, -10..10", 300, -10, 10, rows, 150},
        {"Y1 = 0: the bottom line is the axis", 301, 0, 10, every(30, 270), 300},
        {"no zero inside: no axis", 300, 5, 15, every(30, 300), -1},
    };
    for (const LineCase& c : cases) checkLines(c, false);
}

TEST(PlotGrid, ClearWipesAndTheEntryPenIsBack) {
    HeadlessPlot plot(40, 30);
    DrawSurface fresh = blankSurface();
    const platform::ShownPixels blank = pixelsOf(fresh);
    fresh.releaseSurface();

    HDC dc = g_mainSurface.memoryDC;
    HPEN probe = CreatePen(PS_DASH, 1, 0x00FF00);
    HGDIOBJ entryPen = SelectObject(dc, probe);
    SelectObject(dc, entryPen);
    const platform::GdiObjectCounts before = platform::gdiObjectCounts();

    drawGrid(g_mainSurface, false, -3, 3, -2, 2);
    EXPECT_NE(pixelsOf(g_mainSurface).pixels, blank.pixels);
    drawGrid(g_mainSurface, true, 1, 2, 1, 2);  // lines only on the frame
    EXPECT_EQ(pixelsOf(g_mainSurface).pixels, blank.pixels);

    EXPECT_EQ(SelectObject(dc, probe), entryPen);
    SelectObject(dc, entryPen);
    EXPECT_EQ(platform::gdiObjectCounts().pens, before.pens);
    DeleteObject(probe);
}

// Every line of the span drawn one by one, the products in 64 bits.
void literalGrid(const DrawSurface& target, std::int32_t X1, std::int32_t X2, std::int32_t Y1,
                 std::int32_t Y2) {
    HDC dc = target.memoryDC;
    const std::int64_t w2 = target.clientRect.right / 2 * 2;
    const std::int64_t h2 = target.clientRect.bottom / 2 * 2;
    HPEN grid = CreatePen(PS_DASH, 1, 0x000000);
    HPEN axis = CreatePen(PS_DASH, 2, 0x0000FF);
    HGDIOBJ entry = SelectObject(dc, grid);
    const std::int64_t spanX = std::int64_t{X2} - X1;
    for (std::int64_t i = 0; i <= spanX; ++i) {
        const auto x = static_cast<std::int32_t>(w2 * i / spanX);
        if (i == -std::int64_t{X1}) SelectObject(dc, axis);
        drawSegment(dc, x, 0, x, target.clientRect.bottom);
        SelectObject(dc, grid);
    }
    const std::int64_t spanY = std::int64_t{Y2} - Y1;
    for (std::int64_t j = 0; j <= spanY; ++j) {
        const auto y = static_cast<std::int32_t>(h2 - h2 * j / spanY);
        if (j == -std::int64_t{Y1}) SelectObject(dc, axis);
        drawSegment(dc, 0, y, target.clientRect.right, y);
        SelectObject(dc, grid);
    }
    SelectObject(dc, entry);
    DeleteObject(grid);
    DeleteObject(axis);
}

TEST(PlotGrid, WideSpansGiveThePixelsOfEveryLineDrawn) {
    struct Case {
        std::int32_t width, height, X1, X2, Y1, Y2;
    };
    const Case cases[] = {
        {20, 16, -37, 50, -3, 100},    // axis inside a run
        {21, 15, -1000, 7, 0, 999},    // axis at a run's end, and the bottom line
        {16, 21, 0, 533, -999, 0},     // axis at a run's start, and the top line
        {17, 9, -5, 3, -1, 2},         // narrower spans than the plot
        {2, 3, -40, 40, -40, 40},      // a tiny plot
        {1, 1, -1000, 1000, -7, 7},    // nothing to space the lines over
        {24, 20, 1, 5000, -5000, -3},  // no axes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " " << c.X1 << ":" << c.X2
                                        << ":" << c.Y1 << ":" << c.Y2);
        HeadlessPlot plot(c.width, c.height);
        DrawSurface expected = blankSurface();
        literalGrid(expected, c.X1, c.X2, c.Y1, c.Y2);
        drawGrid(g_mainSurface, false, c.X1, c.X2, c.Y1, c.Y2);
        EXPECT_EQ(pixelsOf(g_mainSurface).pixels, pixelsOf(expected).pixels);
        expected.releaseSurface();
    }
}

}  // namespace
