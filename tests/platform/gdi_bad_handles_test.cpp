// Null, stale and foreign handles in every call: nothing happens, nothing crashes.
#include <string>
#include <vector>

#include "tests/platform/gdi_test_support.h"

namespace {

using namespace gdi_test;
using GdiBadHandles = GdiTest;

// The value is untyped so that the same bits can be passed as a DC, a GDI object and a window in
// turn.
struct BadHandle {
    const char* name;
    void* value;
};

// The stale handles are made by real calls and then destroyed, so they have values the library
// once gave out. Each bad value is then passed to every call, with the other arguments live, so
// that a refusal can only come from the bad one.
TEST_F(GdiBadHandles, EveryCallRefusesWhatIsNoLiveObjectOfItsKind) {
    HWND window = host.addWindow(4, 4);
    HDC staleDC = CreateCompatibleDC(nullptr);
    DeleteDC(staleDC);
    HPEN stalePen = CreatePen(PS_SOLID, 1, kRed);
    DeleteObject(stalePen);
    HDC windowDC = GetDC(window);
    ReleaseDC(window, windowDC);
    int local = 0;
    const BadHandle bad[] = {
        {"null", nullptr},
        {"stale DC", staleDC},
        {"stale pen", stalePen},
        {"released window DC", windowDC},
        {"small integer", reinterpret_cast<void*>(1)},
        {"all bits set", reinterpret_cast<void*>(~std::uintptr_t{0})},
        {"address of a local", &local},
        {"window handle", window},
    };

    Canvas canvas(4, 4);  // a live DC and bitmap that the bad calls must leave untouched
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    for (const BadHandle& b : bad) {
        SCOPED_TRACE(b.name);
        HDC dc = static_cast<HDC>(b.value);
        HGDIOBJ object = static_cast<HGDIOBJ>(b.value);
        EXPECT_EQ(CreateCompatibleBitmap(dc, 2, 2), nullptr);
        if (b.value != nullptr) {
            EXPECT_EQ(CreateCompatibleDC(dc), nullptr);  // null asks for a fresh DC
        }
        EXPECT_EQ(SelectObject(dc, pen), nullptr);
        // Here the DC is live and the object is bad, the reverse of the call above; the two BitBlt
        // calls below likewise try the bad DC as destination and then as source.
        EXPECT_EQ(SelectObject(canvas.dc, object), nullptr);
        EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
        EXPECT_FALSE(MoveToEx(dc, 1, 1, nullptr));
        EXPECT_FALSE(LineTo(dc, 3, 3));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, canvas.dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 4, 4, dc, 0, 0, SRCAND));
        EXPECT_FALSE(DeleteObject(object));
        EXPECT_FALSE(DeleteDC(dc));
        EXPECT_EQ(ReleaseDC(window, dc), 0);
        // The window is bad as a DC or an object but valid for GetDC, so this one entry is left
        // out. Null stays in and must be refused.
        if (b.value != window) {
            EXPECT_EQ(GetDC(static_cast<HWND>(b.value)), nullptr);
        }
    }
    // Handles of the wrong kind are refused as well.
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(canvas.dc)));
    // These handles are live, so it is their kind alone that must be noticed.
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(canvas.bitmap)));
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(pen), canvas.bitmap), nullptr);
    // Read after all the refused calls: a single pixel drawn by any of them would show up in place
    // of a dot.
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{"....", "....", "....", "...."}));
    DeleteObject(pen);
}

// A bitmap of no size is still a valid target, unlike the handles above, so calls report success
// though there is no pixel to change.
TEST_F(GdiBadHandles, AnEmptyBitmapTakesEveryCallWithoutEffect) {
    Canvas empty(0, 0);
    Canvas canvas(2, 2);
    HPEN pen = CreatePen(PS_SOLID, 2, kRed);
    HGDIOBJ old = SelectObject(empty.dc, pen);
    EXPECT_TRUE(MoveToEx(empty.dc, -1, -1, nullptr));
    EXPECT_TRUE(LineTo(empty.dc, 5, 5));
    EXPECT_TRUE(Rectangle(empty.dc, 0, 0, 1, 1));
    // With an empty source there is nothing to combine, so the canvas must stay blank, as checked
    // below.
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 2, 2, empty.dc, 0, 0, SRCAND));
    EXPECT_TRUE(BitBlt(empty.dc, 0, 0, 2, 2, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(platform::memoryDcPixels(empty.dc).pixels.size(), 0u);
    EXPECT_EQ(art(canvas.dc), (std::vector<std::string>{"..", ".."}));
    // Puts the earlier pen back so that the new one is no longer selected when it is deleted.
    SelectObject(empty.dc, old);
    DeleteObject(pen);
}

}  // namespace
