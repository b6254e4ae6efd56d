// Window DCs and client rectangles, as the window host knows the windows.
#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiWindowDc = GdiTest;

TEST_F(GdiWindowDc, KnownWindowsGiveADcAndTheirClientRectangle) {
    HWND window = host.addWindow(500, 364);
    RECT rect{7, 7, 7, 7};
    EXPECT_TRUE(GetClientRect(window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(rect.bottom, 364);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, rect.right, rect.bottom);
    EXPECT_EQ(platform::bitmapPixels(bitmap).width, 500);
    EXPECT_FALSE(DeleteDC(dc));  // a window DC is given back, never deleted
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    DeleteObject(bitmap);
}

TEST_F(GdiWindowDc, UnknownWindowsGiveNothing) {
    HWND window = host.addWindow(10, 10);
    host.removeWindow(window);
    const HWND unknown[] = {nullptr, window, reinterpret_cast<HWND>(0x12345)};
    for (HWND w : unknown) {
        EXPECT_EQ(GetDC(w), nullptr);
        RECT rect{1, 2, 3, 4};
        EXPECT_FALSE(GetClientRect(w, &rect));
        EXPECT_EQ(rect.right, 0);  // an empty rectangle, not the caller's old memory
        EXPECT_EQ(rect.bottom, 0);
    }
    EXPECT_FALSE(GetClientRect(window, nullptr));
    platform::setWindowHost(nullptr);
    EXPECT_EQ(GetDC(host.addWindow(1, 1)), nullptr);
}

TEST_F(GdiWindowDc, WindowDcsTakeNoBitmapAndAreNotDrawnOn) {
    HWND window = host.addWindow(4, 4);
    HDC dc = GetDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_TRUE(MoveToEx(dc, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(dc, 3, 3));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
    EXPECT_EQ(art(host.window(window)), (std::vector<std::string>{"....", "....", "....", "...."}));
    EXPECT_TRUE(host.window(window).changes.empty());
    // A pen may be selected into a window DC and must come out again before it is deleted.
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_NE(old, nullptr);
    EXPECT_FALSE(DeleteObject(pen));
    ReleaseDC(window, dc);
    EXPECT_TRUE(DeleteObject(pen));
    DeleteObject(bitmap);
}

}  // namespace
