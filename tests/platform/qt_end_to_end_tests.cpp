// The demo program in a real X server (Xvfb): typed into with xdotool, clicked at positions
// computed from its template, photographed, covered and uncovered, and closed the way a window
// manager's close button closes it.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/x_program_fixture.h"

namespace {

using e2e::Units;

constexpr Units EDIT{36, 8, 96, 12};
constexpr Units ADD{7, 26, 60, 20};
constexpr Units DRAW{72, 26, 60, 20};
constexpr Units LIST{12, 62, 118, 80};
constexpr Units FRAME{140, 8, 333, 224};

std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// A picture kept in the build folder, to look at after a run.
void keep(const QImage& picture, const std::string& name) {
    picture.save(QString::fromStdString(std::string(SCREENSHOT_DIR) + "/" + name));
}

using DialogEndToEnd = e2e::XProgramTest;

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
    ASSERT_NO_FATAL_FAILURE(startProgram({DEMO_PROGRAM}, utf8(u8"Демо \"диалога\""), output));

    // The first row of the list, inside its border, and the plot frame, in the window.
    const QRect list = pixels(LIST).adjusted(3, 3, -20, 0);
    const QRect firstRow(list.topLeft(), QSize(list.width(), 12));
    const QRect frame = pixels(FRAME);
    const QImage before = settled(windowArea());
    keep(before, "dialog_e2e_before.png");
    EXPECT_EQ(countNotWhite(before, firstRow), 0);

    click(EDIT);  // also moves the pointer in, which gives the window the keyboard
    // Letters the X keyboard map lacks (Cyrillic here) xdotool types by remapping a spare key
    // for each, which a loaded client may read out of order; typed Cyrillic is covered through
    // the real widgets under the offscreen platform instead.
    typeText("sin(x)+1");
    click(ADD);
    click(DRAW);
    const QRgb curve = qRgb(DEMO_CURVE_COLOUR_R, DEMO_CURVE_COLOUR_G, DEMO_CURVE_COLOUR_B);
    const auto curveAndEntryShown = [&](const QImage& now) {
        return countColour(now, frame.adjusted(1, 1, -1, -1), curve) > 2 * 490 &&
               countNotWhite(now, firstRow) > 20;
    };
    shownWhen(windowArea(), curveAndEntryShown, "the curve and the added entry");

    // Cover the plot frame with a window of our own, then uncover it: until the program repaints,
    // the frame shows the cover's black.
    const QRect frameOnScreen = frame.translated(origin);
    e2e::coverAndUncover(x, frameOnScreen.x() - 20, frameOnScreen.y() - 20,
                         frameOnScreen.width() + 40, frameOnScreen.height() + 40, 300);
    const QImage after = shownWhen(windowArea(), curveAndEntryShown, "the curve repainted");
    keep(after, "dialog_e2e.png");
    EXPECT_GT(countColour(after, frame.adjusted(1, 1, -1, -1), curve), 2 * 490);
    EXPECT_EQ(after.pixel(frame.right(), frame.bottom()) & 0xFFFFFF, 0u);  // the picture's frame
    EXPECT_EQ(after.pixel(frame.center().x(), frame.top() + 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(countNotWhite(after, firstRow), 20);

    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), DEMO_EXIT_CODE);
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
