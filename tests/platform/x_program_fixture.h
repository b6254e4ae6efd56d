// A test that runs one program in its own Xvfb and drives it with xdotool at positions taken
// from the program's dialog template.
//
// The program reads its X events in the order the server sends them, so a click or key that
// follows another is handled after it: nothing waits between actions. A test waits only where it
// reads the screen, and then for what it expects to see (`shownWhen`), never for a fixed time: a
// loaded machine may take any while to repaint.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt_dialog_units.h"
#include "tests/platform/qt_end_to_end_x11.h"
#include "tests/platform/qt_xvfb_session.h"

namespace e2e {

// A control's rectangle in a dialog template, in dialog units.
struct Units {
    int x, y, cx, cy;
};

// How long the program may take to show what an action leads to, to appear or to exit: far more
// than it needs under the sanitizers on a loaded machine, so that only a program that never gets
// there fails, and still well within the test's time limit.
constexpr std::chrono::milliseconds PROGRAM_DEADLINE{15000};
constexpr std::chrono::milliseconds POLL_INTERVAL{20};
// A repaint reaches the server in pieces: a picture counts once this many reads in a row agree.
constexpr int SETTLED_READS = 3;

class XProgramTest : public testing::Test {
  protected:
    XvfbSession session;
    pid_t program = -1;
    XConnection* x = nullptr;
    unsigned long window = 0;
    QPoint origin;  // of the window's client area on the screen
    QSize windowSize;

    void SetUp() override {
        const std::string problem = session.start({"Xvfb", "xdotool"});
        if (!problem.empty()) GTEST_SKIP() << problem;
        x = connectX(session.display());
        ASSERT_NE(x, nullptr);
    }

    void TearDown() override {
        disconnectX(x);
        XvfbSession::terminate(program);
        session.stop();
    }

    static int deadlineMs() { return static_cast<int>(PROGRAM_DEADLINE.count()); }

    static QRect pixels(Units u) {
        using platform::qt::dialogUnitsToPixelsX;
        using platform::qt::dialogUnitsToPixelsY;
        return QRect(dialogUnitsToPixelsX(u.x), dialogUnitsToPixelsY(u.y),
                     dialogUnitsToPixelsX(u.cx), dialogUnitsToPixelsY(u.cy));
    }

    QRect onScreen(Units u) const { return pixels(u).translated(origin); }
    QRect windowArea() const { return QRect(origin, windowSize); }

    // Starts `args` and waits until its window titled `utf8Title` is on the screen with its first
    // picture.
    void startProgram(const std::vector<std::string>& args, const std::string& utf8Title,
                      const std::string& output = "") {
        // Under the sanitizers the exit code must be the program's own, not the leak checker's
        // verdict on the system libraries that Qt's xcb platform loads.
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS, 1);
        QSize screen;
        screenSize(x, screen.rwidth(), screen.rheight());
        const QImage empty = grab(QRect(QPoint(0, 0), screen));
        program = session.spawn(args, output);
        ASSERT_GT(program, 0);
        window = findViewableWindow(x, utf8Title, deadlineMs());
        ASSERT_NE(window, 0u) << "the window did not appear";
        windowOrigin(x, window, origin.rx(), origin.ry());
        e2e::windowSize(x, window, windowSize.rwidth(), windowSize.rheight());
        // Until the program paints, the window shows what the screen showed there before.
        const QImage unpainted = empty.copy(windowArea());
        const QPoint last(windowSize.width() - 1, windowSize.height() - 1);
        shownWhen(
            windowArea(),
            [&](const QImage& now) {
                return now.pixel(0, 0) != unpainted.pixel(0, 0) &&
                       now.pixel(last) != unpainted.pixel(last);
            },
            "the window's first picture");
    }

    // Moves the pointer onto the control's centre and clicks; without a window manager the
    // keyboard follows the pointer, so this also gives the window the keyboard.
    void click(Units u) {
        const QPoint at = onScreen(u).center();
        ASSERT_EQ(session.run({"xdotool", "mousemove", std::to_string(at.x()),
                               std::to_string(at.y()), "click", "1"}),
                  0);
    }

    // Moves the pointer onto the control's centre without clicking.
    void pointAt(Units u) {
        const QPoint at = onScreen(u).center();
        ASSERT_EQ(
            session.run({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y())}),
            0);
    }

    void typeText(const std::string& text) {
        ASSERT_EQ(session.run({"xdotool", "type", "--delay", "20", text}), 0);
    }

    // What the screen shows of `area` now; null when it cannot be read.
    QImage grab(QRect area) const {
        const std::vector<unsigned long> read =
            readPixels(x, area.x(), area.y(), area.width(), area.height());
        if (read.size() != std::size_t(area.width()) * std::size_t(area.height())) return {};
        QImage image(area.size(), QImage::Format_RGB32);
        for (int row = 0; row < area.height(); ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
            for (int column = 0; column < area.width(); ++column)
                line[column] = 0xFF000000u | read[std::size_t(row) * area.width() + column];
        }
        return image;
    }

    // Asks `done` again and again; fails the test, saying what was waited for, when it has not
    // held within PROGRAM_DEADLINE.
    static bool waitUntil(const std::function<bool()>& done, const std::string& what) {
        const auto end = std::chrono::steady_clock::now() + PROGRAM_DEADLINE;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end) {
                ADD_FAILURE() << "waited " << PROGRAM_DEADLINE.count() << " ms in vain for "
                              << what;
                return false;
            }
            std::this_thread::sleep_for(POLL_INTERVAL);
        }
        return true;
    }

    // The picture of `area` once it shows what `expected` looks for and has stayed the same over
    // SETTLED_READS reads; after the deadline, the last picture read.
    QImage shownWhen(QRect area, const std::function<bool(const QImage&)>& expected,
                     const std::string& what) const {
        QImage last;
        int same = 0;
        waitUntil(
            [&] {
                QImage now = grab(area);
                const bool wanted = !now.isNull() && expected(now);
                same = wanted && now == last ? same + 1 : (wanted ? 1 : 0);
                last = std::move(now);
                return same >= SETTLED_READS;
            },
            what);
        return last;
    }

    QImage settled(QRect area) const {
        return shownWhen(
            area, [](const QImage&) { return true; }, "a settled picture");
    }

    // The picture of `area` once it differs from `before` (and has settled).
    QImage shownChanged(QRect area, const QImage& before, const std::string& what) const {
        return shownWhen(
            area, [&](const QImage& now) { return now != before; }, what);
    }
};

}  // namespace e2e
