/*
 * Checks curve tracing, for flat curves by comparing the traced surface with the same line drawn
 * by hand through plain GDI calls. rowWithGap lists the expected points, drawnByHand draws them on
 * a blank surface, and expectSamePicture compares the pixels and frees that surface. The colour
 * sequence is global and a trace takes one colour from it, so the expected colour depends on the
 * traces run since the last reset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "platform/headless_window.h"
#include "plot/curve_colour.h"
#include "plot/curve_colour_seam.h"
#include "plot/function_registry.h"
#include "tests/plot/plot_fixture.h"

namespace {

// As a number this is 0x800028, which is 0x7FFFFF + 41: red 0x28 in the low byte, blue 0x80 in the
// third.
constexpr COLORREF FIRST_COLOUR = RGB(40, 0, 128);

CurveItem& functionCurve(std::int32_t index) {
    return g_registry.functionCurves[index];
}
CurveItem& derivativeCurve(std::int32_t index) {
    return g_registry.derivativeCurves[index];
}

// What the tracer should draw, by hand: the pen placed at the first column given, then one
// segment per column; a negative row lifts the pen to the next column instead.
DrawSurface drawnByHand(COLORREF colour,
                        const std::vector<std::pair<std::int32_t, std::int32_t>>& columnsAndRows) {
    DrawSurface surface = blankSurface();
    HPEN pen = CreatePen(PS_DASH, 2, colour);
    HGDIOBJ entry = SelectObject(surface.memoryDC, pen);
    bool penUp = true;
    for (auto [column, row] : columnsAndRows) {
        if (row < 0) {
            // Both segments at a gap vanish: with column 20 missing, the line ends at column 19
            // and starts again at 21.
            penUp = true;
        } else if (penUp) {
            MoveToEx(surface.memoryDC, column, row, nullptr);
            penUp = false;
        } else {
            LineTo(surface.memoryDC, column, row);
        }
    }
    SelectObject(surface.memoryDC, entry);
    DeleteObject(pen);
    return surface;
}

// A constant row for columns 0..width, with the columns in `gap` left out.
std::vector<std::pair<std::int32_t, std::int32_t>> rowWithGap(std::int32_t width, std::int32_t row,
                                                              std::vector<std::int32_t> gap) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    // The end is included: width 40 gives 41 points, the last one just past the last pixel column,
    // 39.
    for (std::int32_t t = 0; t <= width; ++t) {
        bool skipped = false;
        for (std::int32_t g : gap) skipped = skipped || g == t;
        out.push_back({t, skipped ? -1 : row});
    }
    return out;
}

// Takes `byHand` by value, yet the handles are the caller's, so that surface is gone afterwards;
// `traced` stays with its owner.
void expectSamePicture(const DrawSurface& traced, DrawSurface byHand) {
    EXPECT_EQ(pixelsOf(traced).pixels, pixelsOf(byHand).pixels);
    byHand.releaseSurface();
}

TEST(PlotTrace, ColoursFollowTheSequenceFromAFreshRun) {
    resetCurveColourSequence();
    EXPECT_EQ(nextCurveColour(), FIRST_COLOUR);
    EXPECT_EQ(nextCurveColour(), (0x7FFFFFu + 18467u) % 0xFFFFFFu);
    resetCurveColourSequence();
    EXPECT_EQ(nextCurveColour(), FIRST_COLOUR);
}

// Rows follow from (10 - y) * height / 20: y = 1 on height 40 gives 9 * 40 / 20 = 18. The
// derivative of x is 1 and that of x/x is 0, hence rows 18 and 20.
TEST(PlotTrace, PenUpRulesAndRows) {
    // On 400 x 300 the value 0 lies on row 150. On 40 x 40: x = -10 + t / 2, the value 1 lies on
    // row 18 and 0 on row 20; x/x has no value at x = 0, column 20.
    const struct {
        const char* name;
        std::int32_t width, height;
        const char* formula;
        std::int32_t mode;
        std::int32_t row;
        // For the derivative of x/x, the sample lost at column 20 enters the quotients of columns
        // 20 and 21, so the gap is one column wider.
        std::vector<std::int32_t> gap;
    } cases[] = {
        {"the formula 0 runs along the middle row", 400, 300, "0", CURVE_FUNCTION, 150, {}},
        {"a column without value leaves a gap around it", 40, 40, "x/x", CURVE_FUNCTION, 18, {20}},
        {"a quotient formed with the failed sample has no value",
         40,
         40,
         "x/x",
         CURVE_DERIVATIVE,
         20,
         {20, 21}},
        {"column 0 of a derivative has a real quotient", 40, 40, "x", CURVE_DERIVATIVE, 18, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case restarts the colour sequence, so each trace draws in
        // FIRST_COLOUR.
        HeadlessPlot plot(c.width, c.height);
        const std::int32_t f = addFunction(c.formula);
        CurveItem& item = c.mode == CURVE_FUNCTION ? functionCurve(f) : derivativeCurve(f);
        item.traceCurve(g_mainSurface, true, f, c.mode, -10, 10, -10, 10);
        expectSamePicture(item.surface,
                          drawnByHand(FIRST_COLOUR, rowWithGap(c.width, c.row, c.gap)));
        // The last sample, at column t = width, leaves its x here: -10 + 40 / 2 = 10.
        EXPECT_STREQ(g_varValueText, "10.000000");
        EXPECT_EQ(g_pointFailed, 0);
    }
}

TEST(PlotTrace, DrawsOnTheTargetTooAndPresentsOnlyWhenNotQuiet) {
    HeadlessPlot plot(40, 40);
    const std::int32_t f = addFunction("1");
    const std::int32_t before = platform::headlessWindowUpdates(plot.frame);
    functionCurve(f).traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
    EXPECT_EQ(platform::headlessWindowUpdates(plot.frame), before);
    EXPECT_EQ(pixelsOf(g_mainSurface).pixels, pixelsOf(functionCurve(f).surface).pixels);

    functionCurve(f).traceCurve(g_mainSurface, false, f, CURVE_FUNCTION, -10, 10, -10, 10);
    // One update for each of the columns 0 to 40.
    EXPECT_EQ(platform::headlessWindowUpdates(plot.frame), before + 41);
}

TEST(PlotTrace, ARetraceTakesTheNextColourAndReplacesTheOldPicture) {
    HeadlessPlot plot(40, 40);
    const std::int32_t f = addFunction("1");
    const platform::GdiObjectCounts before = platform::gdiObjectCounts();
    functionCurve(f).traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
    functionCurve(f).traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
    const platform::GdiObjectCounts after = platform::gdiObjectCounts();
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.memoryDCs, before.memoryDCs);
    EXPECT_EQ(after.windowDCs, before.windowDCs);
    EXPECT_EQ(after.pens, before.pens);
    // Two traces took two colours, so the expected one is the second: restart the sequence and
    // discard the first.
    resetCurveColourSequence();
    nextCurveColour();
    expectSamePicture(functionCurve(f).surface,
                      drawnByHand(nextCurveColour(), rowWithGap(40, 18, {})));
}

TEST(PlotTrace, BothDcsGetTheirPensBack) {
    HeadlessPlot plot(40, 40);
    const std::int32_t f = addFunction("x");
    HPEN probe = CreatePen(PS_DASH, 1, 0x00FF00);
    // SelectObject returns the pen it replaces, so selecting the probe and putting the old pen
    // back reads the current pen without changing it.
    HGDIOBJ targetPen = SelectObject(g_mainSurface.memoryDC, probe);
    SelectObject(g_mainSurface.memoryDC, targetPen);
    DrawSurface fresh = blankSurface();
    HGDIOBJ initialPen = SelectObject(fresh.memoryDC, probe);
    SelectObject(fresh.memoryDC, initialPen);
    fresh.releaseSurface();

    functionCurve(f).traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
    EXPECT_EQ(SelectObject(g_mainSurface.memoryDC, probe), targetPen);
    SelectObject(g_mainSurface.memoryDC, targetPen);
    EXPECT_EQ(SelectObject(functionCurve(f).surface.memoryDC, probe), initialPen);
    SelectObject(functionCurve(f).surface.memoryDC, initialPen);
    DeleteObject(probe);
}

TEST(PlotTrace, TheLastColumnsMessagesAreShownOnceOwnedByTheDialog) {
    HeadlessPlot plot(40, 40);
    const std::int32_t bad = addFunction("sin(x");
    const std::int32_t good = addFunction("sin(x)");
    functionCurve(good).traceCurve(g_mainSurface, true, good, CURVE_FUNCTION, -10, 10, -10, 10);
    EXPECT_TRUE(plot.boxes.empty());
    functionCurve(bad).traceCurve(g_mainSurface, true, bad, CURVE_FUNCTION, -10, 10, -10, 10);
    // The formula is broken at each of the 41 columns, but one box must come out of the whole
    // trace.
    ASSERT_EQ(plot.boxes.size(), 1u);
    EXPECT_EQ(plot.boxes[0].owner, plot.dialog);
    EXPECT_EQ(plot.boxes[0].caption, cp1251(u8"Ошибка").c_str());
    EXPECT_EQ(plot.boxes[0].text, cp1251(u8"Не соответсвие скобок\n").c_str());
    EXPECT_EQ(plot.boxes[0].type, static_cast<UINT>(MB_OK));
}

TEST(PlotTrace, RowsBeyondTheIntegerRangeHeadOffTheirOwnEdge) {
    HeadlessPlot plot(40, 40);
    // Far above the top for x > 0, far below the bottom for x < 0.
    const std::int32_t f = addFunction("x*10^300");
    // At x = 0.5 the value is 5 * 10^299, so its row fits no 32-bit integer; the row used instead
    // must stay on the same side, or the line would run to the opposite edge.
    functionCurve(f).traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
    const platform::ShownPixels p = pixelsOf(functionCurve(f).surface);
    // Left half: only the lower half of the plot is reached; right half: only the upper; and
    // the steep segments through x = 0 cross the whole plot.
    for (std::int32_t y = 1; y < 39; ++y) {
        EXPECT_EQ(p.at(20, y), FIRST_COLOUR) << y;
        for (std::int32_t x = 1; x < 39; ++x) {
            if (p.at(x, y) != FIRST_COLOUR) continue;
            // Columns 19 to 21 are left out, since the two steep segments, drawn with a pen 2
            // wide, may colour them in both halves.
            if (x < 19) {
                EXPECT_GT(y, 20) << x << "," << y;
            }
            if (x > 21) {
                EXPECT_LT(y, 20) << x << "," << y;
            }
        }
    }
}

}  // namespace
