/*
 * Checks the main surface pixel by pixel: its state right after creation, then that a line drawn
 * through a copied DrawSurface shows up in the window.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless_window.h"
#include "tests/plot/plot_fixture.h"

namespace {

TEST(PlotSurface, StartsWhiteInsideABlackFrame) {
    HeadlessPlot plot(7, 5);
    const platform::ShownPixels p = pixelsOf(g_mainSurface);
    ASSERT_EQ(p.width, 7);
    ASSERT_EQ(p.height, 5);
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 7; ++x) {
            const bool ring = x == 0 || y == 0 || x == 6 || y == 4;
            EXPECT_EQ(p.at(x, y), ring ? 0x000000u : 0xFFFFFFu) << x << "," << y;
        }
    }
}

TEST(PlotSurface, ACopyDrawsIntoTheSameBitmapThatPresentingShows) {
    HeadlessPlot plot(9, 6);
    // Copying the struct copies its handles, not the bitmap, so the copy must not be released as
    // well.
    DrawSurface copy = g_mainSurface;
    HPEN pen = CreatePen(PS_DASH, 2, 0x123456);
    HGDIOBJ entry = SelectObject(copy.memoryDC, pen);
    MoveToEx(copy.memoryDC, 1, 1, nullptr);
    LineTo(copy.memoryDC, 7, 4);
    // A pen must be out of the DC before it is deleted.
    SelectObject(copy.memoryDC, entry);
    DeleteObject(pen);

    g_mainSurface.presentSurface(g_mainSurface.window);
    const platform::WindowPixels shown = platform::headlessWindowPixels(plot.frame);
    const platform::ShownPixels drawn = pixelsOf(g_mainSurface);
    ASSERT_EQ(shown.width * shown.height, static_cast<std::int32_t>(drawn.pixels.size()));
    EXPECT_EQ(std::vector<std::uint32_t>(shown.pixels, shown.pixels + drawn.pixels.size()),
              drawn.pixels);
    // Guards against a pass with nothing drawn, where window and surface would match as two blank
    // pictures.
    DrawSurface blank = blankSurface();
    EXPECT_NE(drawn.pixels, pixelsOf(blank).pixels);
    blank.releaseSurface();
}

}  // namespace
