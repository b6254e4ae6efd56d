// bench_gdi: the software GDI at the sizes the plot uses (500 x 364). Each group runs its
// variants side by side so that the ratios show what clipping and change detection buy.
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "platform/window_host.h"

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 364;

// One window whose kept picture lives here; change notices are only counted.
class BenchHost : public platform::WindowHost {
  public:
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kWidth * kHeight, 0xFFFFFF);
    std::int64_t notices = 0;
    HWND window() const { return reinterpret_cast<HWND>(std::uintptr_t{0x5000}); }

    bool clientSize(HWND w, std::int32_t& width, std::int32_t& height) override {
        width = kWidth;
        height = kHeight;
        return w == window();
    }
    bool windowPixels(HWND w, platform::WindowPixels& out) override {
        out = platform::WindowPixels{pixels.data(), kWidth, kHeight, kWidth};
        return w == window();
    }
    void windowPixelsChanged(HWND, const RECT&) override { ++notices; }
};

// A memory DC with its own bitmap, cleared as the plot clears it.
struct Surface {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    Surface() { Rectangle(dc, 0, 0, kWidth, kHeight); }
    ~Surface() {
        SelectObject(dc, stock);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// Rows of a sine wave, worked out once so that the benchmarks time only the GDI.
int curveRow(int column) {
    static const std::vector<int> rows = [] {
        std::vector<int> r(kWidth + 1);
        for (int t = 0; t <= kWidth; ++t)
            r[t] = static_cast<int>(kHeight / 2 + 150 * std::sin(t / 40.0));
        return r;
    }();
    return rows[column];
}

void drawCurve(HDC dc, int columns, int style, int width, COLORREF color) {
    HPEN pen = CreatePen(style, width, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, curveRow(0), nullptr);
    for (int t = 1; t <= columns; ++t) LineTo(dc, t, curveRow(t));
    SelectObject(dc, old);
    DeleteObject(pen);
}

void drawGridLines(HDC dc) {
    HPEN pen = CreatePen(PS_DASH, 1, 0);
    HGDIOBJ old = SelectObject(dc, pen);
    for (int x = 0; x < kWidth; x += 25) {
        MoveToEx(dc, x, 0, nullptr);
        LineTo(dc, x, kHeight);
    }
    for (int y = 0; y < kHeight; y += 18) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, kWidth, y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// --- Block transfers between memory DCs -------------------------------------------------

// The destination is the grid afresh at every transfer (restored untimed), as when the plot is
// rebuilt, so the curve's pixels really change it.
void transferCurveOntoGrid(benchmark::State& state, DWORD rop) {
    Surface grid, target, curve;
    drawGridLines(grid.dc);
    drawCurve(curve.dc, kWidth, PS_DASH, 2, 0x800028);
    for (auto _ : state) {
        state.PauseTiming();
        BitBlt(target.dc, 0, 0, kWidth, kHeight, grid.dc, 0, 0, SRCCOPY);
        state.ResumeTiming();
        BitBlt(target.dc, 0, 0, kWidth, kHeight, curve.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
void BM_BitBlt_500x364_SRCAND(benchmark::State& state) {
    transferCurveOntoGrid(state, SRCAND);
}
void BM_BitBlt_500x364_SRCCOPY(benchmark::State& state) {
    transferCurveOntoGrid(state, SRCCOPY);
}
BENCHMARK(BM_BitBlt_500x364_SRCAND);
BENCHMARK(BM_BitBlt_500x364_SRCCOPY);

// --- Lines ------------------------------------------------------------------------------

void BM_LineTo_500CurveSegments(benchmark::State& state) {
    Surface surface;
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) drawCurve(surface.dc, kWidth, PS_DASH, width, 0x800028);
    state.SetItemsProcessed(state.iterations() * kWidth);
}
BENCHMARK(BM_LineTo_500CurveSegments)->ArgName("penWidth")->Arg(1)->Arg(2);

// From the middle toward a far point; the inside line of the same direction for comparison.
void lineFromCentre(benchmark::State& state, int toX, int toY) {
    Surface surface;
    HPEN pen = CreatePen(PS_DASH, 2, 0x800028);
    HGDIOBJ old = SelectObject(surface.dc, pen);
    for (auto _ : state) {
        MoveToEx(surface.dc, kWidth / 2, kHeight / 2, nullptr);
        LineTo(surface.dc, toX, toY);
    }
    SelectObject(surface.dc, old);
    DeleteObject(pen);
}
void BM_Line_ToEdgeInside(benchmark::State& state) {
    lineFromCentre(state, kWidth - 1, 0);
}
void BM_Line_TowardPlus2pow31(benchmark::State& state) {
    lineFromCentre(state, INT_MAX, INT_MIN + 1);
}
void BM_Line_TowardMinus2pow31Rows(benchmark::State& state) {
    lineFromCentre(state, kWidth / 2 + 3, INT_MIN);
}
void BM_Line_FromMinus2pow31Inward(benchmark::State& state) {
    Surface surface;
    for (auto _ : state) {
        MoveToEx(surface.dc, INT_MIN, INT_MAX, nullptr);
        LineTo(surface.dc, kWidth / 2, kHeight / 2);
    }
}
BENCHMARK(BM_Line_ToEdgeInside);
BENCHMARK(BM_Line_TowardPlus2pow31);
BENCHMARK(BM_Line_TowardMinus2pow31Rows);
BENCHMARK(BM_Line_FromMinus2pow31Inward);

// --- Presenting to a window -------------------------------------------------------------

// The growing curve: one more column drawn, then the whole surface copied to the window.
// One iteration is the full trace of 500 presents.
void BM_Present_500GrowingCurve(benchmark::State& state) {
    BenchHost host;
    platform::setWindowHost(&host);
    HDC window = GetDC(host.window());
    Surface surface;
    HPEN pen = CreatePen(PS_DASH, 2, 0x800028);
    HGDIOBJ old = SelectObject(surface.dc, pen);
    for (auto _ : state) {
        state.PauseTiming();
        Rectangle(surface.dc, 0, 0, kWidth, kHeight);
        BitBlt(window, 0, 0, kWidth, kHeight, surface.dc, 0, 0, SRCCOPY);
        state.ResumeTiming();
        MoveToEx(surface.dc, 0, curveRow(0), nullptr);
        for (int t = 1; t <= kWidth; ++t) {
            LineTo(surface.dc, t, curveRow(t));
            BitBlt(window, 0, 0, kWidth, kHeight, surface.dc, 0, 0, SRCCOPY);
        }
    }
    state.counters["notices/trace"] =
        benchmark::Counter(static_cast<double>(host.notices), benchmark::Counter::kAvgIterations);
    SelectObject(surface.dc, old);
    DeleteObject(pen);
    ReleaseDC(host.window(), window);
    platform::setWindowHost(nullptr);
}
BENCHMARK(BM_Present_500GrowingCurve)->Unit(benchmark::kMillisecond);

// One present where a single column changed, beside one where every pixel changed.
void presentChanging(benchmark::State& state, bool everything) {
    BenchHost host;
    platform::setWindowHost(&host);
    HDC window = GetDC(host.window());
    Surface a, b;
    drawGridLines(a.dc);
    drawGridLines(b.dc);
    if (everything) {
        BitBlt(b.dc, 0, 0, kWidth, kHeight, b.dc, 1, 1, SRCCOPY);  // shifted: all differs
        drawCurve(b.dc, kWidth, PS_SOLID, 200, 0x123456);
    } else {
        drawCurve(b.dc, 1, PS_SOLID, 1, 0x123456);  // column 0 only
    }
    bool toggle = false;
    for (auto _ : state) {
        BitBlt(window, 0, 0, kWidth, kHeight, toggle ? a.dc : b.dc, 0, 0, SRCCOPY);
        toggle = !toggle;
    }
    ReleaseDC(host.window(), window);
    platform::setWindowHost(nullptr);
}
void BM_Present_OneColumnChanged(benchmark::State& state) {
    presentChanging(state, false);
}
void BM_Present_EverythingChanged(benchmark::State& state) {
    presentChanging(state, true);
}
void BM_Present_NothingChanged(benchmark::State& state) {
    BenchHost host;
    platform::setWindowHost(&host);
    HDC window = GetDC(host.window());
    Surface surface;
    drawGridLines(surface.dc);
    for (auto _ : state) BitBlt(window, 0, 0, kWidth, kHeight, surface.dc, 0, 0, SRCCOPY);
    ReleaseDC(host.window(), window);
    platform::setWindowHost(nullptr);
}
BENCHMARK(BM_Present_OneColumnChanged);
BENCHMARK(BM_Present_EverythingChanged);
BENCHMARK(BM_Present_NothingChanged);

}  // namespace

BENCHMARK_MAIN();
