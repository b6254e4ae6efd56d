/*
 * Checks that composing joins the shown curves to the target by a bitwise AND of each pixel. The
 * fixture traces every curve onto a surface of its own, then draws the grid on g_mainSurface and
 * keeps a copy of its pixels. The tests compose onto that surface and compare the result with the
 * copy. Curves and surfaces are globals, reached through g_registry and g_mainSurface.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "plot/function_registry.h"
#include "plot/grid.h"
#include "plot/plot_composition.h"
#include "tests/plot/plot_fixture.h"

namespace {

// Three traced curves: "0.5" and "x" shown, crossing off the grid lines, and "0-x" traced but
// hidden; then the grid alone.
class PlotComposition : public ::testing::Test {
  protected:
    PlotComposition() : plot(120, 80) {
        const struct {
            const char* formula;
            unsigned char visible;
        } curves[] = {{"0.5", 1}, {"x", 1}, {"0-x", 0}};
        // The order matters: the tests read entries 0 and 1 as "0.5" and "x".
        for (const auto& curve : curves) {
            const std::int32_t f = addFunction(curve.formula);
            CurveItem& item = g_registry.functionCurves[f];
            item.traceCurve(g_mainSurface, true, f, CURVE_FUNCTION, -10, 10, -10, 10);
            item.ready = 1;
            item.visible = curve.visible;
        }
        // Comes after the tracing and clears first, so the saved pixels hold nothing but the grid.
        drawGrid(g_mainSurface, true, -10, 10, -10, 10);
        grid = pixelsOf(g_mainSurface);
    }
    HeadlessPlot plot;
    platform::ShownPixels grid;
};

TEST_F(PlotComposition, ShownCurvesAreAndedOntoTheGrid) {
    composePlot(g_mainSurface);
    const platform::ShownPixels composed = pixelsOf(g_mainSurface);
    const platform::ShownPixels level = pixelsOf(g_registry.functionCurves[0].surface);
    const platform::ShownPixels line = pixelsOf(g_registry.functionCurves[1].surface);
    const std::uint32_t first = RGB(40, 0, 128);
    // The sum is 0x804822, below the modulus. With the first colour, 0x800028, the AND at a
    // crossing gives 0x800020, which differs from both.
    const std::uint32_t second = (0x7FFFFFu + 18467u) % 0xFFFFFFu;
    // These prove that the plot really has such pixels; the comparison in the loop alone would
    // also pass if the curves never met.
    bool crossing = false, onAxis = false;
    for (std::size_t i = 0; i < composed.pixels.size(); ++i) {
        // The hidden third curve is left out of the product, so any trace of it in the result
        // fails here.
        ASSERT_EQ(composed.pixels[i], grid.pixels[i] & level.pixels[i] & line.pixels[i]) << i;
        crossing = crossing || (level.pixels[i] == first && line.pixels[i] == second &&
                                composed.pixels[i] == (first & second));
        onAxis = onAxis || (level.pixels[i] == first && composed.pixels[i] == RGB(40, 0, 0));
    }
    EXPECT_TRUE(crossing);
    EXPECT_TRUE(onAxis);  // the first curve over the red axis keeps only its red
}

TEST_F(PlotComposition, ComposingAgainChangesNothing) {
    composePlot(g_mainSurface);
    const platform::ShownPixels once = pixelsOf(g_mainSurface);
    composePlot(g_mainSurface);
    // Holds because a second AND with the same pixels takes away no further bits.
    EXPECT_EQ(pixelsOf(g_mainSurface).pixels, once.pixels);
}

TEST_F(PlotComposition, NothingShownLeavesTheTarget) {
    for (std::int32_t i = 0; i < g_registry.count; ++i) g_registry.functionCurves[i].visible = 0;
    composePlot(g_mainSurface);
    EXPECT_EQ(pixelsOf(g_mainSurface).pixels, grid.pixels);
}

}  // namespace
