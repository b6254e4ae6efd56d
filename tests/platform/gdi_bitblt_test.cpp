// Block transfers: copy and AND, clipped to both pictures, into memory and window DCs; a window
// hears of exactly the rectangle that changed.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiBitBlt = GdiTest;

// A source whose every pixel differs: value (y << 8) | x + 0x100000.
void fillDistinct(const Canvas& canvas, int width, int height) {
    // Values stay distinct only while x fits in the low byte, so up to 256 columns. Pixel (5, 3)
    // becomes 0x100305, and at the small sizes used here none equals the white of an untouched
    // canvas.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) dot(canvas.dc, x, y, 0x100000 + (y << 8) + x);
    }
}

// Pixels not dotted start white, so source pixel 0 leaves 0x123456 as it was. Pixel 1 gives
// 0x0000FF & 0x7F8028 = 0x000028, pixel 2 has no bits in common and turns black, and pixel 3 is
// white ANDed with black.
TEST_F(GdiBitBlt, CopyAndAndCombineBitByBit) {
    Canvas dest(4, 1);
    Canvas src(4, 1);
    dot(dest.dc, 0, 0, 0x123456);
    dot(dest.dc, 1, 0, 0x0000FF);
    dot(dest.dc, 2, 0, 0x00FF00);
    dot(src.dc, 1, 0, 0x7F8028);  // a curve colour over the red axis keeps its red part
    dot(src.dc, 2, 0, 0xFF00FF);
    dot(src.dc, 3, 0, 0x000000);
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 4, 1, src.dc, 0, 0, SRCAND));
    platform::ShownPixels anded = platform::memoryDcPixels(dest.dc);
    EXPECT_EQ(anded.pixels, (std::vector<std::uint32_t>{0x123456, 0x000028, 0x000000, 0x000000}));
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 4, 1, src.dc, 0, 0, SRCAND));  // idempotent
    EXPECT_EQ(platform::memoryDcPixels(dest.dc).pixels, anded.pixels);
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(platform::memoryDcPixels(dest.dc).pixels, platform::memoryDcPixels(src.dc).pixels);
}

// The red source pixel would show at (0, 0) if an unsupported operation fell back to a plain copy.
TEST_F(GdiBitBlt, OtherRasterOperationsAreRefused) {
    Canvas dest(2, 2);
    Canvas src(2, 2);
    dot(src.dc, 0, 0, kRed);
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 2, 2, src.dc, 0, 0, 0x00EE0086));  // SRCPAINT
    EXPECT_EQ(art(dest.dc), (std::vector<std::string>{"..", ".."}));
}

// Fields follow the argument order of BitBlt: destination corner, size, then source corner. Sizes
// may be zero or negative.
struct ClipCase {
    int x, y, cx, cy, x1, y1;
};

TEST_F(GdiBitBlt, TransfersAreClippedToBothPictures) {
    // For {-3, -2, 7, 5, 0, 0} only destination columns 0 to 2 and rows 0 to 1 are written,
    // starting from source pixel (3, 2). The INT_MIN and INT_MAX rows copy nothing, but their
    // edges leave the 32-bit range when added up.
    const ClipCase cases[] = {
        {0, 0, 7, 5, 0, 0},
        {2, 1, 3, 2, 1, 0},
        {-3, -2, 7, 5, 0, 0},
        {0, 0, 7, 5, -3, -2},
        {4, 3, 100, 100, 2, 1},
        {1, 1, -4, 3, 0, 0},
        {1, 1, 3, 0, 0, 0},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0},
        {0, 0, INT_MAX, INT_MAX, INT_MIN, INT_MIN},
        {INT_MAX, 0, INT_MAX, 5, 0, 0},
        {-2, 0, INT_MAX, 5, INT_MAX - 1, 0},
        {0, 0, 7, 5, 6, 4},
    };
    // The destination is one pixel larger each way, so even an unshifted full copy must leave its
    // last column and row white.
    const int destW = 7, destH = 5, srcW = 6, srcH = 4;
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.cx << "x" << c.cy
                                        << " from " << c.x1 << "," << c.y1);
        Canvas dest(destW, destH);
        Canvas src(srcW, srcH);
        fillDistinct(src, srcW, srcH);
        platform::ShownPixels source = platform::memoryDcPixels(src.dc);
        std::vector<std::uint32_t> expected(destW * destH, kWhite);
        for (std::int64_t dy = 0; dy < destH; ++dy) {
            for (std::int64_t dx = 0; dx < destW; ++dx) {
                // The expected picture is worked out pixel by pixel in 64 bits. With x = -2 and x1
                // = INT_MAX - 1, column 0 maps to source column INT_MAX + 1, which must count as
                // outside and not wrap round.
                std::int64_t i = dx - c.x, j = dy - c.y;
                std::int64_t sx = c.x1 + i, sy = c.y1 + j;
                if (i >= 0 && j >= 0 && i < c.cx && j < c.cy && sx >= 0 && sy >= 0 && sx < srcW &&
                    sy < srcH) {
                    expected[dy * destW + dx] = source.at(sx, sy);
                }
            }
        }
        // Success is expected even when clipping leaves nothing to copy, as with a negative width.
        EXPECT_TRUE(BitBlt(dest.dc, c.x, c.y, c.cx, c.cy, src.dc, c.x1, c.y1, SRCCOPY));
        EXPECT_EQ(platform::memoryDcPixels(dest.dc).pixels, expected);
    }
}

TEST_F(GdiBitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    Canvas canvas(5, 1);
    for (int x = 0; x < 5; ++x) dot(canvas.dc, x, 0, 0x10 + x);
    // Source and destination share columns 1 to 3. Copying left to right in place would spread
    // 0x10 over the whole row.
    BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(platform::memoryDcPixels(canvas.dc).pixels,
              (std::vector<std::uint32_t>{0x10, 0x10, 0x11, 0x12, 0x13}));
}

TEST_F(GdiBitBlt, ToAWindowWritesItsPictureAndReportsTheChangedRectangle) {
    HWND window = host.addWindow(6, 4);
    HDC windowDC = GetDC(window);
    Canvas canvas(6, 4);
    dot(canvas.dc, 2, 1, kBlack);
    dot(canvas.dc, 4, 2, kRed);

    EXPECT_TRUE(BitBlt(windowDC, 0, 0, 6, 4, canvas.dc, 0, 0, SRCCOPY));
    // Held by reference, so the checks further down see the changes that later transfers add.
    const FakeWindowHost::Window& shown = host.window(window);
    EXPECT_EQ(art(shown), (std::vector<std::string>{"......", "..#...", "....r.", "......"}));
    ASSERT_EQ(shown.changes.size(), 1u);
    // Right and bottom are exclusive: the changed pixels (2, 1) and (4, 2) give one rectangle from
    // (2, 1) to (5, 3).
    EXPECT_EQ(shown.changes[0].left, 2);
    EXPECT_EQ(shown.changes[0].top, 1);
    EXPECT_EQ(shown.changes[0].right, 5);
    EXPECT_EQ(shown.changes[0].bottom, 3);

    // The same picture again changes nothing, so the window is not told anything.
    EXPECT_TRUE(BitBlt(windowDC, 0, 0, 6, 4, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(shown.changes.size(), 1u);

    // One more pixel: exactly it is reported.
    dot(canvas.dc, 5, 3, kGreen);
    // The full picture is sent again, yet the report covers one pixel, because it depends on what
    // differs and not on the area transferred.
    BitBlt(windowDC, 0, 0, 6, 4, canvas.dc, 0, 0, SRCCOPY);
    ASSERT_EQ(shown.changes.size(), 2u);
    EXPECT_EQ(shown.changes[1].left, 5);
    EXPECT_EQ(shown.changes[1].top, 3);
    EXPECT_EQ(shown.changes[1].right, 6);
    EXPECT_EQ(shown.changes[1].bottom, 4);

    // An AND with white leaves everything as it is.
    Canvas white(6, 4);
    BitBlt(windowDC, 0, 0, 6, 4, white.dc, 0, 0, SRCAND);
    EXPECT_EQ(shown.changes.size(), 2u);
    ReleaseDC(window, windowDC);
}

TEST_F(GdiBitBlt, ChangesFoundInEveryBlockOfAWideRow) {
    // Rows wider than the comparison blocks, changed at their first, inner and last pixels.
    const int width = 70;
    // Positions 15 and 16, and 63 and 64, lie on either side of multiples of 16 and 64, and 69
    // falls in the remainder after 64.
    for (int changedX : {0, 15, 16, 33, 63, 64, 69}) {
        SCOPED_TRACE(changedX);
        // A new window each time starts with a white picture and an empty change list, so exactly
        // one change is expected.
        HWND window = host.addWindow(width, 2);
        HDC windowDC = GetDC(window);
        Canvas canvas(width, 2);
        dot(canvas.dc, changedX, 1, kBlue);
        BitBlt(windowDC, 0, 0, width, 2, canvas.dc, 0, 0, SRCCOPY);
        const FakeWindowHost::Window& shown = host.window(window);
        ASSERT_EQ(shown.changes.size(), 1u);
        EXPECT_EQ(shown.changes[0].left, changedX);
        EXPECT_EQ(shown.changes[0].right, changedX + 1);
        EXPECT_EQ(shown.changes[0].top, 1);
        EXPECT_EQ(shown.changes[0].bottom, 2);
        // Pixels are stored row by row, so row 1 begins at index width.
        EXPECT_EQ(shown.pixels[width + changedX], kBlue);
        ReleaseDC(window, windowDC);
    }
}

TEST_F(GdiBitBlt, AWindowCanBeTheSource) {
    HWND window = host.addWindow(3, 2);
    // Index 4 in a picture three wide is column 1 of row 1. It is set directly in the host's
    // picture, so the transfer has to read from there.
    host.window(window).pixels[4] = kRed;
    HDC windowDC = GetDC(window);
    Canvas canvas(3, 2);
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 3, 2, windowDC, 0, 0, SRCCOPY));
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{"...", ".r."}));
    ReleaseDC(window, windowDC);
}

TEST_F(GdiBitBlt, AWindowWithoutAPictureTakesNothing) {
    // The false argument gives a window without a picture. GetDC still succeeds for it, so the
    // refusal has to come from BitBlt, and no change may be reported.
    HWND dialog = host.addWindow(3, 2, false);
    HDC dialogDC = GetDC(dialog);
    ASSERT_NE(dialogDC, nullptr);
    Canvas canvas(3, 2);
    EXPECT_FALSE(BitBlt(dialogDC, 0, 0, 3, 2, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(host.window(dialog).changes.empty());
    ReleaseDC(dialog, dialogDC);
}

}  // namespace
