// The demo program in a real X server (Xvfb): typed into with xdotool, clicked at positions
// computed from its template, photographed, covered and uncovered, and closed the way a window
// manager's close button closes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/cp1251_literal.h"
#include "platform/qt_dialog_units.h"
#include "tests/platform/demo/demo_dialog.h"
#include "tests/platform/qt_end_to_end_x11.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::qt::dialogUnitsToPixelsX;
using platform::qt::dialogUnitsToPixelsY;

// A control's rectangle in the demo template, in dialog units.
struct Units {
    int x, y, cx, cy;
};
constexpr Units EDIT{36, 8, 96, 12};
constexpr Units ADD{7, 26, 60, 20};
constexpr Units DRAW{72, 26, 60, 20};
constexpr Units LIST{12, 62, 118, 80};
constexpr Units FRAME{140, 8, 333, 224};

std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

class DialogEndToEnd : public testing::Test {
  protected:
    fs::path runtimeDir;
    pid_t xvfb = -1;
    pid_t demo = -1;
    std::string display;
    e2e::XConnection* x = nullptr;

    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (!onPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh)";
        }
        char dir[] = "/tmp/vertlan-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        runtimeDir = dir;  // mkdtemp makes it private (0700), as Qt wants XDG_RUNTIME_DIR
        startXvfb();
        ASSERT_FALSE(display.empty());
        x = e2e::connectX(display);
        ASSERT_NE(x, nullptr);
    }

    void TearDown() override {
        e2e::disconnectX(x);
        stop(demo);
        stop(xvfb);
        if (!runtimeDir.empty()) fs::remove_all(runtimeDir);
    }

    static void stop(pid_t& pid) {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    std::vector<std::string> environment() const {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
                entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_RUNTIME_DIR=" + runtimeDir.string());
        env.push_back("QT_QPA_PLATFORM=xcb");
        // Under the sanitizers the demo's exit code must be its own, not the leak checker's
        // verdict on the system libraries that Qt's xcb platform loads.
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            env.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
        return env;
    }

    pid_t spawn(const std::vector<std::string>& args, const std::string& output = "",
                int keepFd = -1) {
        std::vector<std::string> env = environment();
        std::vector<char*> argv, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!output.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        (void)keepFd;
        pid_t pid = -1;
        int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Xvfb picks a free display number itself and writes it to the pipe.
    void startXvfb() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        xvfb = spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                     "", fds[1]);
        close(fds[1]);
        ASSERT_GT(xvfb, 0);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }

    int run(const std::vector<std::string>& args) {
        pid_t pid = spawn(args);
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static QRect pixels(Units u) {
        return QRect(dialogUnitsToPixelsX(u.x), dialogUnitsToPixelsY(u.y),
                     dialogUnitsToPixelsX(u.cx), dialogUnitsToPixelsY(u.cy));
    }

    void click(QPoint windowOrigin, Units u) {
        const QPoint at = windowOrigin + pixels(u).center();
        ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(at.x()), std::to_string(at.y()),
                       "click", "1"}),
                  0);
        std::this_thread::sleep_for(200ms);
    }

    QImage screenshot(const std::string& name) {
        const std::string file = std::string(SCREENSHOT_DIR) + "/" + name;
        EXPECT_EQ(run({"import", "-window", "root", file}), 0);
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }

    int waitForExit(pid_t& pid) {
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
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
    const std::string output = (runtimeDir / "demo.out").string();
    demo = spawn({DEMO_PROGRAM}, output);
    ASSERT_GT(demo, 0);
    const unsigned long window = e2e::findViewableWindow(x, utf8(u8"Демо \"диалога\""), 10000);
    ASSERT_NE(window, 0u) << "the demo's window did not appear";
    QPoint at;
    e2e::windowOrigin(x, window, at.rx(), at.ry());
    std::this_thread::sleep_for(300ms);

    // The first row of the list, inside its border.
    const QRect firstRow = pixels(LIST).translated(at).adjusted(3, 3, -20, 0);
    const QImage before = screenshot("dialog_e2e_before.png");
    EXPECT_EQ(countNotWhite(before, QRect(firstRow.topLeft(), QSize(firstRow.width(), 12))), 0);

    click(at, EDIT);  // also moves the pointer in, which gives the window the keyboard
    ASSERT_EQ(run({"xdotool", "type", "--delay", "20", utf8(u8"sin(x) жук")}), 0);
    std::this_thread::sleep_for(200ms);
    click(at, ADD);
    click(at, DRAW);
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
    EXPECT_EQ(waitForExit(demo), DEMO_EXIT_CODE);
    std::ifstream in(output, std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find(std::string("added: ") + cp1251(u8"sin(x) жук").c_str() + "\n"),
              std::string::npos)
        << printed;
}

}  // namespace
