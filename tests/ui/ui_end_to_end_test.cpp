// The real program in a private X server (Xvfb), driven with real mouse and key events at the
// positions of its template: a formula typed and added with «Добавить функцию и построить
// график», the curve found on the screen, hidden and shown again, repainted after being
// covered, and the window closed as a window manager's close button closes it; and a click in
// the function list's empty area, which keeps the selection «Равно» works on.
#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/platform/x_program_fixture.h"

namespace {

using namespace std::chrono_literals;

using e2e::Units;

// Controls of the main dialog, in dialog units.
constexpr Units FORMULA{25, 11, 72, 12};
constexpr Units ADD_AND_PLOT{7, 66, 91, 20};
constexpr Units PLOT_TOGGLE{192, 153, 70, 13};
constexpr Units PLOT{270, 7, 333, 224};
constexpr Units ADD{7, 31, 91, 20};
constexpr Units FUNCTION_LIST{119, 18, 141, 114};
constexpr Units FIRST_ENTRY{119, 18, 141, 10};
constexpr Units LIST_BOTTOM{119, 100, 141, 20};  // below the first entries, inside the list
constexpr Units EQUALS{115, 212, 89, 12};

// The first trace of a run: red 40, green 0, blue 128.
constexpr QRgb FIRST_CURVE_COLOUR = qRgb(40, 0, 128);
// A curve of x/2 across the 500 columns, drawn with a pen two pixels wide.
constexpr int CURVE_SEEN = 400;

class UiEndToEnd : public e2e::XProgramTest {
  protected:
    QPoint origin;

    void click(Units u) { clickAt(origin, u); }

    // Pixels of the first curve colour inside the plot frame; a loaded machine may take a while
    // to show what was drawn, so an expectation is looked for a few times before judging.
    int curvePixels(bool expectCurve) {
        const QRect frame = pixels(PLOT).translated(origin);
        const std::string file = session.runtimeDir() + "/screen.png";
        int count = 0;
        for (int attempt = 0; attempt < 10; ++attempt) {
            EXPECT_EQ(session.run({"import", "-window", "root", file}), 0);
            QImage screen = QImage(QString::fromStdString(file));
            count = 0;
            for (int py = frame.top(); py <= frame.bottom(); ++py) {
                for (int px = frame.left(); px <= frame.right(); ++px)
                    count += (screen.pixel(px, py) & 0xFFFFFF) == (FIRST_CURVE_COLOUR & 0xFFFFFF);
            }
            if ((count >= CURVE_SEEN) == expectCurve) break;
            std::this_thread::sleep_for(300ms);
        }
        return count;
    }

    // What the screen shows of a control now.
    QImage shown(Units u) {
        const std::string file = session.runtimeDir() + "/control.png";
        EXPECT_EQ(session.run({"import", "-window", "root", file}), 0);
        return QImage(QString::fromStdString(file)).copy(pixels(u).translated(origin));
    }

    void startProgram() {
        // Under the sanitizers the exit code must be the program's own, not the leak checker's
        // verdict on the system libraries that Qt's xcb platform loads.
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS, 1);
        program = session.spawn({VERTLAN_PROGRAM});
        ASSERT_GT(program, 0);
        window = e2e::findViewableWindow(x, reinterpret_cast<const char*>(u8"Вертлан"), 10000);
        ASSERT_NE(window, 0u) << "the window did not appear";
        e2e::windowOrigin(x, window, origin.rx(), origin.ry());
        std::this_thread::sleep_for(300ms);
    }

    unsigned long window = 0;
};

TEST_F(UiEndToEnd, AddsPlotsHidesShowsRepaintsAndClosesWithZero) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_EQ(curvePixels(false), 0);

    click(FORMULA);  // also moves the pointer in, which gives the window the keyboard
    ASSERT_EQ(session.run({"xdotool", "type", "--delay", "20", "x/2"}), 0);
    click(ADD_AND_PLOT);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    click(PLOT_TOGGLE);
    EXPECT_EQ(curvePixels(false), 0);
    click(PLOT_TOGGLE);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    const QRect frame = pixels(PLOT).translated(origin);
    e2e::coverAndUncover(x, frame.x() - 20, frame.y() - 20, frame.width() + 40, frame.height() + 40,
                         300);
    EXPECT_GE(curvePixels(true), CURVE_SEEN);

    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, 10000), 0);
}

TEST_F(UiEndToEnd, AClickBelowTheListEntriesKeepsTheSelectionForEquals) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    click(FORMULA);
    ASSERT_EQ(session.run({"xdotool", "type", "--delay", "20", "x*2"}), 0);
    click(ADD);
    click(FIRST_ENTRY);  // selected, and the list has the focus
    const QImage selected = shown(FUNCTION_LIST);
    click(LIST_BOTTOM);
    EXPECT_EQ(shown(FUNCTION_LIST), selected);  // the entry is still shown selected
    click(EQUALS);
    // With no selection «Равно» would ask for one in a box.
    EXPECT_EQ(e2e::findViewableWindow(x, reinterpret_cast<const char*>(u8"Ошибка"), 1000), 0u);
    e2e::sendDeleteWindow(x, window);
    EXPECT_EQ(e2e::XvfbSession::waitForExit(program, 10000), 0);
}

}  // namespace
