// A test that runs one program in its own Xvfb and drives it with xdotool at positions taken
// from the program's dialog template.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QPoint>
#include <QRect>
#include <chrono>
#include <string>
#include <thread>

#include "platform/qt_dialog_units.h"
#include "tests/platform/qt_end_to_end_x11.h"
#include "tests/platform/qt_xvfb_session.h"

namespace e2e {

// A control's rectangle in a dialog template, in dialog units.
struct Units {
    int x, y, cx, cy;
};

class XProgramTest : public testing::Test {
  protected:
    XvfbSession session;
    pid_t program = -1;
    XConnection* x = nullptr;

    void SetUp() override {
        const std::string problem = session.start({"Xvfb", "xdotool", "import"});
        if (!problem.empty()) GTEST_SKIP() << problem;
        x = connectX(session.display());
        ASSERT_NE(x, nullptr);
    }

    void TearDown() override {
        disconnectX(x);
        XvfbSession::terminate(program);
        session.stop();
    }

    static QRect pixels(Units u) {
        using platform::qt::dialogUnitsToPixelsX;
        using platform::qt::dialogUnitsToPixelsY;
        return QRect(dialogUnitsToPixelsX(u.x), dialogUnitsToPixelsY(u.y),
                     dialogUnitsToPixelsX(u.cx), dialogUnitsToPixelsY(u.cy));
    }

    // Moves the pointer onto the control's centre and clicks; without a window manager the
    // keyboard follows the pointer, so this also gives the window the keyboard.
    void clickAt(QPoint windowOrigin, Units u) {
        const QPoint at = windowOrigin + pixels(u).center();
        ASSERT_EQ(session.run({"xdotool", "mousemove", std::to_string(at.x()),
                               std::to_string(at.y()), "click", "1"}),
                  0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
};

}  // namespace e2e
