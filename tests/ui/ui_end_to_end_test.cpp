// The real program in a private X server (Xvfb), driven with real mouse and key events at the
// positions of its template: a formula typed and added with «Добавить функцию и построить
// график», the curve found on the screen, hidden and shown again, repainted after being
// covered, and the window closed as a window manager's close button closes it; a click in the
// function list's empty area, which keeps the selection «Равно» works on; and the list's context
// menu with the window of steps it opens.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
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

    QRect stepsWindow;  // where the last window of steps opened, on the screen

    static constexpr Units WHOLE_DIALOG{0, 0, 612, 238};

    // The dialog's picture with the function list blacked out, once its first entry shows
    // selected (null before): whether the list draws its focus frame after a modal window has
    // closed is the toolkit's affair, the selection is the program's.
    static QImage withoutList(QImage dialog) {
        const QRect entry = pixels(FIRST_ENTRY).adjusted(4, 2, -4, -2);
        int highlighted = 0;
        for (int py = entry.top(); py <= entry.bottom(); ++py) {
            for (int px = entry.left(); px <= entry.right(); ++px) {
                const QRgb c = dialog.pixel(px, py);
                highlighted += qBlue(c) > qRed(c) + 60;
            }
        }
        if (highlighted * 2 < entry.width() * entry.height()) return {};
        QPainter(&dialog).fillRect(pixels(FUNCTION_LIST), Qt::black);
        return dialog;
    }

    QImage dialogAsItWas(const QImage& before) {
        QImage now;
        waitUntil(
            [&] {
                now = withoutList(grab(onScreen(WHOLE_DIALOG)));
                return now == before;
            },
            "the dialog as it was");
        return now;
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

// The function list's context menu, by a right click on an entry and by Shift+F10, opens
// «Как вычислено», which shows the steps; Escape and «Закрыть» close it, and the dialog shows
// what it showed before.
TEST_F(UiEndToEnd, TheListsMenuOpensTheStepsWhichCloseLeavingTheDialogAsItWas) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(FORMULA);
    typeText("x^2/4");
    click(ADD_AND_PLOT);
    curvePixels(true);
    click(FIRST_ENTRY);  // selected, the list has the keyboard
    // A key that changes nothing: the list shows its focus as it does after any key.
    ASSERT_EQ(session.run({"xdotool", "key", "Home"}), 0);
    // The pointer rests where no control is (it keeps the keyboard in the window), so that
    // nothing shows hovered in the pictures compared.
    constexpr Units NOWHERE{101, 3, 4, 3};
    pointAt(NOWHERE);
    const QImage before = withoutList(shown(WHOLE_DIALOG));
    ASSERT_FALSE(before.isNull());
    const char* const title = reinterpret_cast<const char*>(u8"Как вычислено");

    // Opens the menu as `ask` does, chooses its item with the keyboard, and gives the window
    // that opens the pointer, and so the keyboard.
    const auto openSteps = [&](const std::vector<std::string>& ask) {
        ASSERT_EQ(session.run(ask), 0);
        ASSERT_EQ(session.run({"xdotool", "key", "Down", "Return"}), 0);
        const unsigned long steps = e2e::findViewableWindow(x, title, deadlineMs());
        ASSERT_NE(steps, 0ul);
        int left = 0, top = 0, width = 0, height = 0;
        e2e::windowOrigin(x, steps, left, top);
        e2e::windowSize(x, steps, width, height);
        // Its text: many dark pixels once the steps are drawn.
        const QRect text(left + width / 8, top + height / 8, width * 3 / 4, height / 2);
        shownWhen(
            text,
            [](const QImage& now) {
                int dark = 0;
                for (int py = 0; py < now.height(); ++py) {
                    for (int px = 0; px < now.width(); ++px) dark += qGray(now.pixel(px, py)) < 96;
                }
                return dark > 500;
            },
            "the steps");
        ASSERT_EQ(session.run({"xdotool", "mousemove", std::to_string(text.center().x()),
                               std::to_string(text.center().y())}),
                  0);
        stepsWindow = QRect(left, top, width, height);
    };
    const auto closed = [&] { return e2e::findViewableWindow(x, title, 0) == 0; };

    const QPoint entry = onScreen(FIRST_ENTRY).center();
    ASSERT_NO_FATAL_FAILURE(openSteps({"xdotool", "mousemove", std::to_string(entry.x()),
                                       std::to_string(entry.y()), "click", "3"}));
    ASSERT_EQ(session.run({"xdotool", "key", "Escape"}), 0);
    waitUntil(closed, "the steps window to close on Escape");
    pointAt(NOWHERE);
    EXPECT_EQ(dialogAsItWas(before), before);

    click(FIRST_ENTRY);  // the keyboard back to the list, whose selection stays
    ASSERT_NO_FATAL_FAILURE(openSteps({"xdotool", "key", "shift+F10"}));
    // «Закрыть», at its place in the template (396, 215, 57, 14).
    const QPoint button = stepsWindow.topLeft() + pixels(Units{396, 215, 57, 14}).center();
    ASSERT_EQ(session.run({"xdotool", "mousemove", std::to_string(button.x()),
                           std::to_string(button.y()), "click", "1"}),
              0);
    waitUntil(closed, "the steps window to close on «Закрыть»");
    pointAt(NOWHERE);
    EXPECT_EQ(dialogAsItWas(before), before);

    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, deadlineMs()), 0);
}

}  // namespace
