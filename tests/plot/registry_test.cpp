/*
 * Checks the function registry through its global arrays: an index names one function's text, its
 * curve and its derivative's curve, so appending and removing must keep the three arrays in step.
 * Surfaces are followed by a DC handle and by counts of live GDI objects, which show moves and
 * leaks that pictures would not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/expr_text.h"
#include "plot/function_registry.h"
#include "tests/plot/plot_fixture.h"

namespace {

TEST(PlotRegistry, AppendsAtTheEndWithFreshWhiteSurfaces) {
    HeadlessPlot plot(30, 20);
    const platform::ShownPixels white = pixelsOf(g_mainSurface);
    appendFunction(makeExprText("sin(x)"), true);
    appendFunction(makeExprText("x"), false);
    ASSERT_EQ(g_registry.count, 2);
    EXPECT_STREQ(g_registry.texts[1].chars, "x");
    EXPECT_EQ(g_registry.functionCurves[0].visible, 1);
    EXPECT_EQ(g_registry.functionCurves[0].ready, 1);
    EXPECT_EQ(g_registry.functionCurves[1].visible, 0);
    EXPECT_EQ(g_registry.derivativeCurves[0].visible, 0);
    EXPECT_EQ(g_registry.derivativeCurves[0].ready, 0);
    EXPECT_EQ(g_registry.derivativeCurves[1].surface.window, plot.frame);
    EXPECT_EQ(pixelsOf(g_registry.derivativeCurves[1].surface).pixels, white.pixels);
}

TEST(PlotRegistry, TextsAreComparedByteForByte) {
    HeadlessPlot plot(30, 20);
    addFunction("x^2");
    EXPECT_TRUE(containsFunction("x^2"));
    EXPECT_FALSE(containsFunction("x ^2"));
    EXPECT_FALSE(containsFunction("X^2"));
}

TEST(PlotRegistry, RemovalMovesLaterFunctionsDownAndReleasesTheRemovedSurfaces) {
    HeadlessPlot plot(30, 20);
    // Taken with the main surface already created, so the differences below count curve surfaces
    // alone.
    const platform::GdiObjectCounts empty = platform::gdiObjectCounts();
    for (const char* formula : {"1", "2", "3"}) addFunction(formula);
    g_registry.derivativeCurves[2].visible = 1;
    const HDC thirdPicture = g_registry.functionCurves[2].surface.memoryDC;

    removeFunction(1);
    ASSERT_EQ(g_registry.count, 2);
    EXPECT_STREQ(g_registry.texts[1].chars, "3");
    EXPECT_EQ(g_registry.derivativeCurves[1].visible, 1);
    // The same handle shows that the third function's surface was moved down, not created anew.
    EXPECT_EQ(g_registry.functionCurves[1].surface.memoryDC, thirdPicture);
    // Two functions remain with two surfaces each, one for the curve and one for the derivative: 2
    // * 2 = 4.
    EXPECT_EQ(platform::gdiObjectCounts().memoryDCs, empty.memoryDCs + 4);
    EXPECT_EQ(platform::gdiObjectCounts().bitmaps, empty.bitmaps + 4);

    removeFunction(0);
    removeFunction(0);
    EXPECT_EQ(g_registry.count, 0);
    addFunction("4");  // after removals the arrays are reallocated at the exact size again
    EXPECT_STREQ(g_registry.texts[0].chars, "4");
    // The fixture's destructor calls this again, so it must also work on a registry already
    // emptied.
    releaseRegistry();
    EXPECT_EQ(g_registry.count, 0);
    const platform::GdiObjectCounts after = platform::gdiObjectCounts();
    EXPECT_EQ(after.memoryDCs, empty.memoryDCs);
    EXPECT_EQ(after.bitmaps, empty.bitmaps);
    EXPECT_EQ(after.windowDCs, empty.windowDCs);
}

}  // namespace
