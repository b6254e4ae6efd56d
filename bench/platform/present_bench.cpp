// 500 synchronous presents of the 500x364 plot frame, each after one more column of a curve,
// beside 500 presents that change the whole picture. Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/qt_handles.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/platform/demo/demo_resource.h"

#ifdef VERTLAN_BENCH_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

constexpr int PRESENTS = 500;

INT_PTR CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

struct Bench {
    HWND dialog = nullptr;
    HWND frame = nullptr;
    HDC windowDC = nullptr;
    HDC memoryDC = nullptr;
    HDC otherDC = nullptr;
    int width = 0;
    int height = 0;
};

// Benchmark functions receive only the state, so main leaves the handles and sizes here before any
// of them runs.
Bench g_bench;

void present(HDC source) {
    // The window DC is taken and released for each present, so its cost is part of the measured
    // time.
    HDC dc = GetDC(g_bench.frame);
    BitBlt(dc, 0, 0, g_bench.width, g_bench.height, source, 0, 0, SRCCOPY);
    ReleaseDC(g_bench.frame, dc);
}

HDC whiteSurface() {
    HDC dc = CreateCompatibleDC(g_bench.windowDC);
    // In GDI a new memory DC starts with a 1x1 bitmap, so one of the frame's size is selected
    // before drawing. width and height must already be set.
    SelectObject(dc, CreateCompatibleBitmap(g_bench.windowDC, g_bench.width, g_bench.height));
    Rectangle(dc, 0, 0, g_bench.width, g_bench.height);
    return dc;
}

// Rows grow downward, hence the minus. At height 364 the curve starts at row 182 and its first
// crest, near x = 31, is at row 61.
int curveRow(int x) {
    return static_cast<int>(
        std::lround(g_bench.height / 2.0 - g_bench.height / 3.0 * std::sin(x / 20.0)));
}

void BM_PresentGrowingCurve(benchmark::State& state) {
    HPEN pen = CreatePen(PS_DASH, 2, RGB(40, 0, 128));
    HGDIOBJ before = SelectObject(g_bench.memoryDC, pen);
    for (auto _ : state) {
        // Clearing both the surface and the window stays out of the time, so every trace starts
        // from the same blank picture. LineTo continues from the last endpoint, so each timed
        // present adds just one column's segment.
        state.PauseTiming();
        Rectangle(g_bench.memoryDC, 0, 0, g_bench.width, g_bench.height);
        present(g_bench.memoryDC);
        MoveToEx(g_bench.memoryDC, 0, curveRow(0), nullptr);
        state.ResumeTiming();
        for (int x = 1; x <= PRESENTS; ++x) {
            LineTo(g_bench.memoryDC, x, curveRow(x));
            present(g_bench.memoryDC);
        }
    }
    SelectObject(g_bench.memoryDC, before);
    DeleteObject(pen);
    state.SetItemsProcessed(state.iterations() * PRESENTS);
}
BENCHMARK(BM_PresentGrowingCurve)->Unit(benchmark::kMillisecond);

// The cost of presenting when every pixel changes: what a present would cost if it always put
// the whole picture on the screen.
void BM_PresentWholePictureChanged(benchmark::State& state) {
    for (auto _ : state) {
        // Successive presents take turns between the two surfaces. PRESENTS is even, so the turn
        // also changes between iterations: one ends on memoryDC and the next begins on otherDC.
        for (int i = 0; i < PRESENTS; ++i) present(i % 2 == 0 ? g_bench.otherDC : g_bench.memoryDC);
    }
    state.SetItemsProcessed(state.iterations() * PRESENTS);
}
BENCHMARK(BM_PresentWholePictureChanged)->Unit(benchmark::kMillisecond);

void waitForScreen() {
    // At least 50 x 10 ms of event processing, to let the window be mapped and painted before it
    // is measured.
    for (int i = 0; i < 50; ++i) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

#ifdef VERTLAN_BENCH_X11
// Reads one pixel of the frame through a connection of its own, right after a present returns
// and without letting Qt's loop run: a synchronous present is already on the X server.
void checkPresentIsSynchronous() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const platform::qt::WindowEntry* e = platform::qt::findWindow(g_bench.frame);
    // XGetImage below reads the root window, so the frame's corner is needed in screen
    // coordinates.
    const QPoint origin = e->widget->mapToGlobal(QPoint(0, 0));
    HPEN pen = CreatePen(PS_DASH, 2, RGB(255, 0, 0));
    HGDIOBJ before = SelectObject(g_bench.memoryDC, pen);
    int arrived = 0;
    const int checks = 20;
    for (int i = 0; i < checks; ++i) {
        // Each check draws in a fresh column, 50 to 240 in steps of 10, so a mark from an earlier
        // check cannot pass for the current one. The pixel read, at row 110, is halfway along the
        // line.
        const int x = 50 + i * 10;
        MoveToEx(g_bench.memoryDC, x, 100, nullptr);
        LineTo(g_bench.memoryDC, x, 120);
        present(g_bench.memoryDC);
        XImage* image = XGetImage(display, DefaultRootWindow(display), origin.x() + x,
                                  origin.y() + 110, 1, 1, AllPlanes, ZPixmap);
        if (image != nullptr) {
            if ((XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFF0000) ++arrived;
            XDestroyImage(image);
        }
    }
    SelectObject(g_bench.memoryDC, before);
    DeleteObject(pen);
    XCloseDisplay(display);
    std::fprintf(stderr, "presents already on the X server when BitBlt returned: %d of %d\n",
                 arrived, checks);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::printf("bench_present: no DISPLAY, skipped (run it under Xvfb)\n");
        return 0;
    }
    // The last argument, 0, keeps a platform already chosen in the environment. This must come
    // before QApplication, which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "xcb", 0);
    QApplication app(argc, argv);
    g_bench.dialog = platform::openDialogForTest(IDD_DEMO, quietProc);
    if (g_bench.dialog == nullptr) return 1;
    g_bench.frame = GetDlgItem(g_bench.dialog, IDC_DEMO_FRAME);
    waitForScreen();
    g_bench.windowDC = GetDC(g_bench.frame);
    RECT r{};
    GetClientRect(g_bench.frame, &r);
    // A client rectangle starts at 0,0, so right and bottom are the size, which the surfaces below
    // depend on.
    g_bench.width = r.right;
    g_bench.height = r.bottom;
    std::fprintf(stderr, "plot frame: %dx%d pixels\n", g_bench.width, g_bench.height);
    g_bench.memoryDC = whiteSurface();
    g_bench.otherDC = CreateCompatibleDC(g_bench.windowDC);
    SelectObject(g_bench.otherDC,
                 CreateCompatibleBitmap(g_bench.windowDC, g_bench.width, g_bench.height));
#ifdef VERTLAN_BENCH_X11
    checkPresentIsSynchronous();
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::destroyDialogForTest(g_bench.dialog);
    return 0;
}
