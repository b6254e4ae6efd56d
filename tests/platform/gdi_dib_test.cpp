// GetDIBits: a bitmap's rows as 24- and 32-bit device-independent bitmaps, bottom-up and top-down,
// and the calls it refuses.
#include <vector>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiDib = GdiTest;

// Builds a header for uncompressed rows without a colour table. The sign of height picks the row
// order: positive asks for bottom-up rows, negative for top-down ones. biSizeImage stays zero, so
// a value found there after the call came from GetDIBits.
BITMAPINFO infoOf(int width, int height, int bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bits);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

TEST_F(GdiDib, RowsComeBlueGreenRedPaddedToFourBytesInEitherOrder) {
    Canvas canvas(3, 2);
    dot(canvas.dc, 0, 0, RGB(10, 20, 30));        // top left
    dot(canvas.dc, 2, 1, RGB(200, 100, 50));      // bottom right
    SelectObject(canvas.dc, canvas.stockBitmap);  // read only while in no DC
    struct Case {
        int bits;
        bool bottomUp;
        std::size_t stride;
    };
    // Strides are rounded up to four bytes: 3 pixels at 24 bits take 9 bytes and become 12, while
    // 3 pixels at 32 bits fill 12 exactly.
    for (const Case& c : {Case{24, true, 12}, Case{24, false, 12}, Case{32, true, 12}}) {
        BITMAPINFO info = infoOf(3, c.bottomUp ? 2 : -2, c.bits);
        // The 0xEE filling makes the zero check on the row's last byte prove that the call wrote
        // it.
        std::vector<unsigned char> bits(2 * c.stride, 0xEE);
        EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 2, bits.data(), &info, DIB_RGB_COLORS), 2);
        const std::size_t top = c.bottomUp ? c.stride : 0;
        const std::size_t bottom = c.bottomUp ? 0 : c.stride;
        // Byte offset of the pixel at x = 2 in its row: 6 at 24 bits, 8 at 32 bits.
        const std::size_t last = 2 * std::size_t(c.bits / 8);
        EXPECT_EQ(bits[top + 0], 30) << c.bits << c.bottomUp;
        EXPECT_EQ(bits[top + 1], 20);
        EXPECT_EQ(bits[top + 2], 10);
        EXPECT_EQ(bits[bottom + last + 0], 50);
        EXPECT_EQ(bits[bottom + last + 2], 200);
        EXPECT_EQ(bits[top + c.stride - 1], 0);  // padding (24 bits), the unused byte (32)
        EXPECT_EQ(info.bmiHeader.biSizeImage, DWORD(2 * c.stride));
    }
    // Part of the rows: scan line 1 of a bottom-up bitmap is its top row.
    BITMAPINFO info = infoOf(3, 2, 24);
    std::vector<unsigned char> one(12);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 1, 5, one.data(), &info, DIB_RGB_COLORS), 1);
    EXPECT_EQ(one[0], 30);
    SelectObject(canvas.dc, canvas.bitmap);
}

TEST_F(GdiDib, TheSizeAloneIsGivenWithoutBitsAndBadRequestsGetNothing) {
    Canvas canvas(5, 4);
    SelectObject(canvas.dc, canvas.stockBitmap);
    // A zero biBitCount together with a null buffer asks for the bitmap's description instead of
    // its pixels.
    BITMAPINFO asked{};
    asked.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(canvas.dc, canvas.bitmap, 0, 4, nullptr, &asked, DIB_RGB_COLORS), 0);
    EXPECT_EQ(asked.bmiHeader.biWidth, 5);
    EXPECT_EQ(asked.bmiHeader.biHeight, 4);
    EXPECT_EQ(asked.bmiHeader.biBitCount, 32);
    // 80 bytes also hold the largest request below: 6 pixels at 24 bits take 18 bytes, padded to
    // 20, times 4 rows.
    std::vector<unsigned char> bits(5 * 4 * 4);
    BITMAPINFO info = infoOf(5, 4, 24);
    BITMAPINFO wrongWidth = infoOf(6, 4, 24);
    BITMAPINFO sixteenBits = infoOf(5, 4, 16);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 4, bits.data(), &wrongWidth, DIB_RGB_COLORS),
              0);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 4, bits.data(), &sixteenBits, DIB_RGB_COLORS),
              0);
    // Valid scan lines are 0 to 3, so a start at 4 leaves nothing to copy.
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 4, 1, bits.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(nullptr, canvas.bitmap, 0, 4, bits.data(), &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(canvas.dc, nullptr, 0, 4, bits.data(), &info, DIB_RGB_COLORS), 0);
    // A bitmap still selected into a DC is not read.
    SelectObject(canvas.dc, canvas.bitmap);
    EXPECT_EQ(GetDIBits(canvas.dc, canvas.bitmap, 0, 4, bits.data(), &info, DIB_RGB_COLORS), 0);
}

}  // namespace
