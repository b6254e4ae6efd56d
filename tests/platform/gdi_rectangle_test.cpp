// Rectangles: filled with the brush, outlined with the pen on the outermost ring.
#include <climits>
#include <string>
#include <vector>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiRectangle = GdiTest;

// A rectangle and the 6 by 4 picture expected after drawing it over red.
struct RectangleCase {
    const char* name;
    RECT rect;
    std::vector<std::string> expected;
};

TEST_F(GdiRectangle, FillsWithTheBrushInsideAOnePixelFrame) {
    // Right and bottom are exclusive: {1, 1, 5, 4} covers columns 1 to 4 and rows 1 to 3, leaving
    // two white pixels inside the frame. For {-2, 2, 3, 9} the left and bottom edges fall outside,
    // so only the top and right edges show. Equal left and right paint nothing.
    const RectangleCase cases[] = {
        {"whole bitmap", {0, 0, 6, 4}, {"######", "#....#", "#....#", "######"}},
        {"inner", {1, 1, 5, 4}, {"rrrrrr", "r####r", "r#..#r", "r####r"}},
        {"corners given the other way round",
         {5, 4, 1, 1},
         {"rrrrrr", "r####r", "r#..#r", "r####r"}},
        {"partly outside", {-2, 2, 3, 9}, {"rrrrrr", "rrrrrr", "###rrr", "..#rrr"}},
        {"one column", {2, 0, 3, 4}, {"rr#rrr", "rr#rrr", "rr#rrr", "rr#rrr"}},
        {"empty", {2, 1, 2, 4}, {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}},
        {"frame beyond the integer range",
         {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
         {"......", "......", "......", "......"}},
        {"entirely outside", {7, -5, 20, -1}, {"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"}},
    };
    for (const RectangleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(6, 4);
        // A red background shows what the rectangle leaves alone.
        HPEN red = CreatePen(PS_SOLID, 6, kRed);
        HGDIOBJ old = SelectObject(canvas.dc, red);
        for (int y = 0; y < 4; ++y) {
            MoveToEx(canvas.dc, 0, y, nullptr);
            LineTo(canvas.dc, 6, y);
        }
        // With the red pen out again, the rectangle below is outlined by the DC's stock black pen.
        SelectObject(canvas.dc, old);
        DeleteObject(red);
        // The call succeeds even when the rectangle is empty or wholly outside the bitmap.
        EXPECT_TRUE(Rectangle(canvas.dc, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        EXPECT_EQ(art(canvas.dc), c.expected);
    }
}

TEST_F(GdiRectangle, OutlinesInTheSelectedPensColour) {
    Canvas canvas(4, 3);
    // The frame takes only the colour from this pen: at width 2 it stays one pixel thick, leaving
    // two white pixels in the middle row.
    HPEN pen = CreatePen(PS_DASH, 2, kGreen);
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    Rectangle(canvas.dc, 0, 0, 4, 3);
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{"gggg", "g..g", "gggg"}));
    SelectObject(canvas.dc, old);
    DeleteObject(pen);
}

}  // namespace
