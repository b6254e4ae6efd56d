// The whole program from exec to the first plot on the screen: a fresh `vertlan` process is
// started on the current X display and the benchmark waits until the plot frame shows the red
// axis, then asks the window to close and reaps the process (untimed).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

extern char** environ;

namespace {

// The plot frame's column of the vertical axis in the window, from the template: the frame at
// 270, 7 dialog units (405, 11 pixels) and the axis in the middle of its 500 columns.
constexpr int AXIS_X = 405 + 250;
constexpr int PLOT_TOP = 11;
constexpr int PLOT_HEIGHT = 364;

pid_t startProgram() {
    char* argv[] = {const_cast<char*>(VERTLAN_PROGRAM), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, VERTLAN_PROGRAM, nullptr, nullptr, argv, environ);
    return pid;
}

// The top-level window the program maps, seen through the root's substructure events.
Window waitForMappedWindow(Display* display) {
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify) return event.xmap.window;
    }
}

bool axisShown(Display* display, Window window) {
    XImage* image =
        XGetImage(display, window, AXIS_X, PLOT_TOP, 1, PLOT_HEIGHT, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool red = false;
    for (int y = 0; y < PLOT_HEIGHT && !red; ++y) red = XGetPixel(image, 0, y) == 0xFF0000;
    XDestroyImage(image);
    return red;
}

void requestClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void BM_ProgramStartUpToFirstPaintedPlot(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    for (auto _ : state) {
        pid_t pid = startProgram();
        Window window = waitForMappedWindow(display);
        while (!axisShown(display, window)) usleep(1000);
        state.PauseTiming();
        requestClose(display, window);
        int status = 0;
        waitpid(pid, &status, 0);
        while (XPending(display) > 0) {
            XEvent skipped;
            XNextEvent(display, &skipped);
        }
        state.ResumeTiming();
    }
    XCloseDisplay(display);
}
BENCHMARK(BM_ProgramStartUpToFirstPaintedPlot)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

}  // namespace
