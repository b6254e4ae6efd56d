// Presents to a real X server, in this process: what BitBlt copies to the plot frame is on the
// screen when the call returns, and nothing was dispatched meanwhile.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "platform/qt_handles.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_resource.h"
#include "tests/platform/qt_end_to_end_x11.h"
#include "tests/platform/qt_xvfb_test_main.h"

namespace {

INT_PTR CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

TEST(DialogPresent, IsOnTheXServerWhenBitBltReturnsWithoutDispatching) {
    // Needs a real X server and is skipped with the reason when there is none.
    if (!e2e::noTestXServerReason().empty()) GTEST_SKIP() << e2e::noTestXServerReason();
    HWND dialog = platform::openDialogForTest(IDD_DEMO, quietProc);
    ASSERT_NE(dialog, nullptr);
    HWND frame = GetDlgItem(dialog, IDC_DEMO_FRAME);
    QWidget* frameWidget = platform::qt::findWindow(frame)->widget;
    // Pixels can be read from the screen only once the window is there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frameWidget->window()));
    const QPoint origin = frameWidget->mapToGlobal(QPoint(0, 0));

    HDC windowDC = GetDC(frame);
    RECT r{};
    GetClientRect(frame, &r);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, r.right, r.bottom);
    HGDIOBJ stock = SelectObject(memoryDC, bitmap);
    Rectangle(memoryDC, 0, 0, r.right, r.bottom);
    // GDI draws a dashed pen wider than 1 as a solid line, so the pixel read below cannot fall
    // into a gap.
    HPEN pen = CreatePen(PS_DASH, 2, RGB(255, 0, 0));
    HGDIOBJ before = SelectObject(memoryDC, pen);

    int wakeUps = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { ++wakeUps; });
    // A second connection sees only what has already reached the server, not what Qt still holds
    // in its own buffer.
    std::unique_ptr<e2e::XConnection, void (*)(e2e::XConnection*)> x(
        e2e::connectX(e2e::testXServer().display()), e2e::disconnectX);
    ASSERT_NE(x, nullptr);
    // Drops wake-ups from the setup, so the check after the loop covers the copies alone.
    wakeUps = 0;
    // Each of the 20 rounds draws at a new column and reads the middle of that stroke, so an
    // earlier copy cannot pass for the current one.
    for (int column = 40; column < 440; column += 20) {
        MoveToEx(memoryDC, column, 100, nullptr);
        LineTo(memoryDC, column, 140);
        BitBlt(windowDC, 0, 0, r.right, r.bottom, memoryDC, 0, 0, SRCCOPY);
        EXPECT_EQ(e2e::readPixel(x.get(), origin.x() + column, origin.y() + 120), 0xFF0000ul)
            << column;
    }
    EXPECT_EQ(wakeUps, 0);

    // A pen or bitmap must not be deleted while selected, so the former objects go back in first.
    SelectObject(memoryDC, before);
    DeleteObject(pen);
    SelectObject(memoryDC, stock);
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    ReleaseDC(frame, windowDC);
    platform::destroyDialogForTest(dialog);
}

}  // namespace
