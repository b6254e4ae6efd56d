// The real program in a private X server (Xvfb), driven with real mouse and key events at the
// positions of its template: a formula typed and added with «Добавить функцию и построить
// график», the curve found on the screen, hidden and shown again, repainted after being
// covered, and the window closed as a window manager's close button closes it; and a click in
// the function list's empty area, which keeps the selection «Равно» works on.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/platform/x_program_fixture.h"
#include "tests/ui/main_dialog_places.h"

namespace {

using e2e::Units;
using namespace e2e::main_dialog;

// Parts of the function list, in dialog units.
constexpr Units FIRST_ENTRY{119, 18, 141, 10};
constexpr Units LIST_BOTTOM{119, 100, 141, 20};  // below the first entries, inside the list

// The first trace of a run: red 40, green 0, blue 128.
constexpr QRgb FIRST_CURVE_COLOUR = qRgb(40, 0, 128);
// A curve of x/2 across the 500 columns, drawn with a pen two pixels wide.
constexpr int CURVE_SEEN = 400;

class UiEndToEnd : public e2e::XProgramTest {
  protected:
    static int curvePixels(const QImage& frame) {
        int count = 0;
        for (int py = 0; py < frame.height(); ++py) {
            for (int px = 0; px < frame.width(); ++px)
                count += (frame.pixel(px, py) & 0xFFFFFF) == (FIRST_CURVE_COLOUR & 0xFFFFFF);
        }
        return count;
    }

    // Pixels of the first curve colour inside the plot frame once it shows the curve, or with
    // `expectCurve` false none of it.
    int curvePixels(bool expectCurve) {
        const QImage frame = shownWhen(
            onScreen(PLOT),
            [&](const QImage& now) {
                const int count = curvePixels(now);
                return expectCurve ? count >= CURVE_SEEN : count == 0;
            },
            expectCurve ? "the curve" : "no curve");
        return curvePixels(frame);
    }

    // What the screen shows of a control, once it has settled.
    QImage shown(Units u) { return settled(onScreen(u)); }

    void startProgram() {
        XProgramTest::startProgram({VERTLAN_PROGRAM}, reinterpret_cast<const char*>(u8"Вертлан"));
    }

    bool errorBoxShown() {
        return e2e::findViewableWindow(x, reinterpret_cast<const char*>(u8"Ошибка"), 0) != 0;
    }
};

TEST_F(UiEndToEnd, AddsPlotsHidesShowsRepaintsAndClosesWithZero) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(curvePixels(false), 0);

    click(FORMULA);  // also moves the pointer in, which gives the window the keyboard
    typeText("x/2");
    click(ADD_AND_PLOT);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    click(PLOT_TOGGLE);
    EXPECT_EQ(curvePixels(false), 0);
    click(PLOT_TOGGLE);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    const QRect frame = onScreen(PLOT);
    e2e::coverAndUncover(x, frame.x() - 20, frame.y() - 20, frame.width() + 40, frame.height() + 40,
                         300);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), 0);
}

TEST_F(UiEndToEnd, AClickBelowTheListEntriesKeepsTheSelectionForEquals) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(FORMULA);
    typeText("x*2");
    const QImage empty = shown(FUNCTION_LIST);
    click(ADD);
    const QImage added = shownChanged(onScreen(FUNCTION_LIST), empty, "the added entry");
    click(FIRST_ENTRY);  // selected, and the list has the focus, which its picture shows
    const QImage selected = shownChanged(onScreen(FUNCTION_LIST), added, "the list's focus");
    const QImage equalsUnderNoPointer = shown(EQUALS);
    click(LIST_BOTTOM);
    // The pointer over «Равно» lights it up: once that is seen, the click before it has been
    // handled, and the list shows what the click left.
    pointAt(EQUALS);
    shownChanged(onScreen(EQUALS), equalsUnderNoPointer, "«Равно» under the pointer");
    EXPECT_EQ(shown(FUNCTION_LIST), selected);  // the entry is still shown selected
    const QImage valueBefore = shown(F_VALUE);
    click(EQUALS);
    // With no selection «Равно» would ask for one in a box; with one it shows the value.
    waitUntil([&] { return errorBoxShown() || grab(onScreen(F_VALUE)) != valueBefore; },
              "the answer to «Равно»");
    EXPECT_FALSE(errorBoxShown());
    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), 0);
}

// A close asked for while a trace runs, or while the box «Ошибка» that ends it is open, is
// carried out once the box is dismissed (Qt's own modality would drop it).
TEST_F(UiEndToEnd, ACloseAskedForDuringATraceEndsTheProgramAfterItsBox) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(FORMULA);
    typeText("sin(x");
    click(ADD_AND_PLOT);
    e2e::sendDeleteWindow(x, window);
    waitUntil([&] { return errorBoxShown(); }, "the box «Ошибка»");
    const unsigned long box =
        e2e::findViewableWindow(x, reinterpret_cast<const char*>(u8"Ошибка"), 0);
    QPoint at;
    QSize size;
    e2e::windowOrigin(x, box, at.rx(), at.ry());
    e2e::windowSize(x, box, size.rwidth(), size.rheight());
    // The keyboard follows the pointer: into the box, whose one button takes Return.
    const QPoint centre = at + QPoint(size.width() / 2, size.height() / 2);
    ASSERT_EQ(session.run({"xdotool", "mousemove", std::to_string(centre.x()),
                           std::to_string(centre.y()), "key", "Return"}),
              0);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), 0);
}

}  // namespace
