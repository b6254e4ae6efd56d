// The demo program in a real X server (Xvfb): typed into with xdotool, clicked at positions
// computed from its template, photographed, covered and uncovered, and closed the way a window
// manager's close button closes it.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/x_program_fixture.h"

namespace {

using namespace std::chrono_literals;

using e2e::Units;

constexpr Units EDIT{36, 8, 96, 12};
constexpr Units ADD{7, 26, 60, 20};
constexpr Units DRAW{72, 26, 60, 20};
constexpr Units LIST{12, 62, 118, 80};
constexpr Units FRAME{140, 8, 333, 224};

std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

class DialogEndToEnd : public e2e::XProgramTest {
  protected:
    QImage screenshot(const std::string& name) {
        const std::string file = std::string(SCREENSHOT_DIR) + "/" + name;
        EXPECT_EQ(session.run({"import", "-window", "root", file}), 0);
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }
};

int countColour(const QImage& image, QRect area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

int countNotWhite(const QImage& image, QRect area) {
    return area.width() * area.height() - countColour(image, area, qRgb(255, 255, 255));
}

TEST_F(DialogEndToEnd, TypesClicksDrawsRepaintsAndCloses) {
    const std::string output = session.runtimeDir() + "/demo.out";
    // Under the sanitizers the demo's exit code must be its own, not the leak checker's verdict
    // on the system libraries that Qt's xcb platform loads.
    if (std::getenv("LSAN_OPTIONS") == nullptr)
        setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS, 1);
    program = session.spawn({DEMO_PROGRAM}, output);
    ASSERT_GT(program, 0);
    const unsigned long window = e2e::findViewableWindow(x, utf8(u8"Демо \"диалога\""), 10000);
    ASSERT_NE(window, 0u) << "the demo's window did not appear";
    QPoint at;
    e2e::windowOrigin(x, window, at.rx(), at.ry());
    std::this_thread::sleep_for(300ms);

    // The first row of the list, inside its border.
    const QRect firstRow = pixels(LIST).translated(at).adjusted(3, 3, -20, 0);
    const QImage before = screenshot("dialog_e2e_before.png");
    EXPECT_EQ(countNotWhite(before, QRect(firstRow.topLeft(), QSize(firstRow.width(), 12))), 0);

    clickAt(at, EDIT);  // also moves the pointer in, which gives the window the keyboard
    // Letters the X keyboard map lacks (Cyrillic here) xdotool types by remapping a spare key
    // for each, which a loaded client may read out of order; typed Cyrillic is covered through
    // the real widgets under the offscreen platform instead.
    ASSERT_EQ(session.run({"xdotool", "type", "--delay", "20", "sin(x)+1"}), 0);
    std::this_thread::sleep_for(200ms);
    clickAt(at, ADD);
    clickAt(at, DRAW);
    std::this_thread::sleep_for(300ms);

    // Cover the plot frame with a window of our own, then uncover it.
    const QRect frame = pixels(FRAME).translated(at);
    e2e::coverAndUncover(x, frame.x() - 20, frame.y() - 20, frame.width() + 40, frame.height() + 40,
                         300);
    std::this_thread::sleep_for(500ms);

    // A loaded machine may take a while to repaint: look again a few times before judging.
    const QRgb curve = qRgb(DEMO_CURVE_COLOUR_R, DEMO_CURVE_COLOUR_G, DEMO_CURVE_COLOUR_B);
    QImage after;
    for (int attempt = 0; attempt < 10; ++attempt) {
        after = screenshot("dialog_e2e.png");
        ASSERT_FALSE(after.isNull());
        if (countColour(after, frame.adjusted(1, 1, -1, -1), curve) > 2 * 490) break;
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_GT(countColour(after, frame.adjusted(1, 1, -1, -1), curve), 2 * 490);
    EXPECT_EQ(after.pixel(frame.right(), frame.bottom()) & 0xFFFFFF, 0u);  // the picture's frame
    EXPECT_EQ(after.pixel(frame.center().x(), frame.top() + 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(countNotWhite(after, QRect(firstRow.topLeft(), QSize(firstRow.width(), 12))), 20);

    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, 10000), DEMO_EXIT_CODE);
    std::ifstream in(output, std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("added: sin(x)+1\n"), std::string::npos) << printed;
    // Shown once and uncovered once: each exposure asked the procedure to paint.
    const std::size_t paints = printed.find("paints: ");
    ASSERT_NE(paints, std::string::npos) << printed;
    EXPECT_GE(std::atoi(printed.c_str() + paints + 8), 2) << printed;
}

}  // namespace
