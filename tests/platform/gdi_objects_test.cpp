// Creating, selecting and deleting bitmaps, pens and memory DCs.
#include <algorithm>
#include <climits>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiObjects = GdiTest;

// A requested size and whether a bitmap of that size is to be made.
struct BitmapSizeCase {
    int cx;
    int cy;
    bool created;
};

TEST_F(GdiObjects, CompatibleBitmapSizesWithinTheLimitsAreMadeBlack) {
    // Two limits show here. A side may be 16384 but not 16385, and 4096 x 4096 pixels are allowed
    // while 4097 x 4096 are not, although both sides are short enough. Zero sides are valid;
    // negative ones are refused.
    const BitmapSizeCase cases[] = {
        {3, 2, true},        {0, 0, true},
        {0, 7, true},        {1, 16384, true},
        {16385, 1, false},   {4096, 4096, true},
        {4097, 4096, false}, {-1, 5, false},
        {5, -1, false},      {INT_MAX, INT_MAX, false},
        {INT_MIN, 2, false},
    };
    HWND window = host.addWindow(4, 4);
    HDC windowDC = GetDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    for (const BitmapSizeCase& c : cases) {
        // Window and memory DCs must behave alike as the reference; the memory DC's own one-pixel
        // bitmap must not influence the result.
        for (HDC reference : {windowDC, memoryDC}) {
            SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
            HBITMAP bitmap = CreateCompatibleBitmap(reference, c.cx, c.cy);
            ASSERT_EQ(bitmap != nullptr, c.created);
            // A refused size has no pixels to read and nothing to delete.
            if (bitmap == nullptr) continue;
            platform::ShownPixels pixels = platform::bitmapPixels(bitmap);
            EXPECT_EQ(pixels.width, c.cx);
            EXPECT_EQ(pixels.height, c.cy);
            // All pixels must be black, so their count equals the area; for an empty bitmap both
            // are 0. The area is computed in 64 bits.
            EXPECT_EQ(std::count(pixels.pixels.begin(), pixels.pixels.end(), kBlack),
                      std::int64_t{c.cx} * c.cy);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    }
    DeleteDC(memoryDC);
    ReleaseDC(window, windowDC);
}

TEST_F(GdiObjects, FreshMemoryDcHoldsOnePixelBitmapBlackPenWhiteBrushAndOrigin) {
    HDC dc = CreateCompatibleDC(nullptr);
    platform::ShownPixels stock = platform::memoryDcPixels(dc);
    EXPECT_EQ(stock.width, 1);
    EXPECT_EQ(stock.height, 1);
    // Starting from -1 shows that MoveToEx really wrote the origin here.
    POINT previous{-1, -1};
    MoveToEx(dc, 0, 0, &previous);
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);

    // White brush and a solid one-pixel black pen: the rectangle's frame lies outside.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 30, 3);
    HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
    // This turns the black bitmap white, so the line drawn next stands out. At 30 pixels that line
    // is longer than one dash of 18, so a dashed pen would leave a gap in it.
    Rectangle(dc, -1, -1, 31, 4);
    MoveToEx(dc, 0, 1, nullptr);
    LineTo(dc, 30, 1);
    EXPECT_EQ(art(dc), (std::vector<std::string>{std::string(30, '.'), std::string(30, '#'),
                                                 std::string(30, '.')}));
    EXPECT_EQ(SelectObject(dc, stockBitmap), bitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

TEST_F(GdiObjects, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 2, 2);
    HBITMAP b = CreateCompatibleBitmap(dc, 3, 3);
    HPEN red = CreatePen(PS_DASH, 2, kRed);
    HPEN blue = CreatePen(PS_SOLID, 1, kBlue);

    HGDIOBJ stockBitmap = SelectObject(dc, a);
    HGDIOBJ stockPen = SelectObject(dc, red);
    EXPECT_NE(stockBitmap, nullptr);
    EXPECT_NE(stockPen, nullptr);
    // Bitmaps and pens are swapped independently: selecting a bitmap returns the bitmap before it,
    // whatever pen has been selected in between.
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(SelectObject(dc, blue), red);
    EXPECT_EQ(SelectObject(dc, b), b);  // already there
    // Putting the stock objects back frees b and blue, so that all four deletions below succeed.
    EXPECT_EQ(SelectObject(dc, stockBitmap), b);
    EXPECT_EQ(SelectObject(dc, stockPen), blue);

    DeleteDC(dc);
    for (HGDIOBJ object : {a, b, red, blue}) EXPECT_TRUE(DeleteObject(object));
}

TEST_F(GdiObjects, BitmapLivesInOneDcAtATimeWhileAPenMayBeInSeveral) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 2, 2);
    HPEN pen = CreatePen(PS_DASH, 2, kRed);

    HGDIOBJ stockBitmap = SelectObject(first, bitmap);
    // The refused selection returns null and must leave the second DC's own bitmap in place.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(platform::memoryDcPixels(second).width, 1);  // still its stock bitmap
    SelectObject(first, stockBitmap);
    // Once the first DC lets go, the second accepts the bitmap, and it returns the same stock
    // handle that the first DC did.
    EXPECT_EQ(SelectObject(second, bitmap), stockBitmap);

    HGDIOBJ firstPen = SelectObject(first, pen);
    HGDIOBJ secondPen = SelectObject(second, pen);
    EXPECT_NE(secondPen, nullptr);
    // A pen can be deleted only after the last DC holding it has let go, so both are released one
    // at a time.
    EXPECT_FALSE(DeleteObject(pen));
    SelectObject(first, firstPen);
    EXPECT_FALSE(DeleteObject(pen));  // the second DC still holds it
    SelectObject(second, secondPen);
    EXPECT_TRUE(DeleteObject(pen));

    EXPECT_FALSE(DeleteObject(bitmap));  // selected into the second DC
    // Deleting a DC releases the bitmap selected into it, which is why the bitmap can be deleted
    // right afterwards without being deselected.
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
}

TEST_F(GdiObjects, StockObjectsAreNeverDeleted) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    // Selecting objects of its own is how the test gets hold of the stock handles.
    HGDIOBJ stockBitmap = SelectObject(dc, bitmap);
    HGDIOBJ stockPen = SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(stockBitmap));
    EXPECT_FALSE(DeleteObject(stockPen));
    SelectObject(dc, stockBitmap);
    SelectObject(dc, stockPen);
    DeleteDC(dc);
    // No DC of this test holds the stock objects any more, so the refusal does not depend on their
    // being selected.
    EXPECT_FALSE(DeleteObject(stockBitmap));
    EXPECT_FALSE(DeleteObject(stockPen));
    // They still serve the next DC.
    HDC next = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(next, bitmap), stockBitmap);
    EXPECT_EQ(SelectObject(next, pen), stockPen);
    // Deleting the DC while it holds the bitmap and the pen releases both for the two calls below.
    DeleteDC(next);
    DeleteObject(bitmap);
    DeleteObject(pen);
}

TEST_F(GdiObjects, DeletedHandlesStayDeadWhenTheirSlotIsReused) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN old = CreatePen(PS_SOLID, 1, kRed);
    EXPECT_TRUE(DeleteObject(old));
    HPEN fresh = CreatePen(PS_SOLID, 1, kBlue);  // likely the same slot
    // The old handle must not reach the new pen, neither to select it nor, in the next line, to
    // delete it.
    EXPECT_EQ(SelectObject(dc, old), nullptr);
    EXPECT_FALSE(DeleteObject(old));
    // The new pen still selects and deletes normally after those attempts through the old handle.
    HGDIOBJ stockPen = SelectObject(dc, fresh);
    EXPECT_NE(stockPen, nullptr);
    SelectObject(dc, stockPen);
    EXPECT_TRUE(DeleteObject(fresh));

    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    // A deleted DC is refused as a reference, whereas a null one is accepted.
    EXPECT_EQ(CreateCompatibleDC(dc), nullptr);
}

// Arguments for CreatePen and whether it should return a pen.
struct PenCase {
    int style;
    int width;
    bool created;
};

TEST_F(GdiObjects, OnlySolidAndDashedPensOfSaneWidthsAreMade) {
    // Zero and negative widths are accepted; the upper limit lies between 255 and 256. Styles
    // other than solid and dashed are refused whatever their width.
    const PenCase cases[] = {
        {PS_SOLID, 1, true},
        {PS_DASH, 2, true},
        {PS_DASH, 0, true},
        {PS_SOLID, -5, true},
        {PS_DASH, 255, true},
        {PS_DASH, 256, false},
        {PS_SOLID, INT_MAX, false},
        {2, 1, false},
        {5, 1, false},
        {-1, 1, false},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
        HPEN pen = CreatePen(c.style, c.width, kRed);
        EXPECT_EQ(pen != nullptr, c.created);
        // Pens that were made must be deleted, since the fixture expects none to remain.
        if (pen != nullptr) {
            EXPECT_TRUE(DeleteObject(pen));
        }
    }
}

}  // namespace
