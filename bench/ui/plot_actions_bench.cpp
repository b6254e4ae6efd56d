// What the plot frame offers, on the real dialog under a real display (Xvfb), side by side with
// the command it stands beside: one wheel notch with ten shown curves, from the wheel's event to
// the painted plot, against «Построить таблицу» for the same bounds; the tooltip's update for a
// move of the pointer with a function selected; copying the picture and saving it.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <string>

#include "platform/test_seams.h"
#include "plot/function_registry.h"
#include "ui/main_dialog.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

namespace {

constexpr int SHOWN_CURVES = 10;
constexpr int CENTRE_X = 250;
constexpr int CENTRE_Y = 182;
// One notch in at the centre of -10..10 and one out again.
constexpr TableBounds ZOOMED = {-8, 7, -8, 7};

struct PlotDialog {
    HWND dialog;
    explicit PlotDialog(int curves) {
        platform::setMessageBoxHook([](const platform::RecordedMessageBox&) { return IDOK; });
        g_tableBounds = DEFAULT_TABLE_BOUNDS;
        dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
        platform::processEvents();
        for (int i = 0; i < curves; ++i) {
            platform::typeText(dialog, IDC_FORMULA, "sin(x+" + std::to_string(i) + ")");
            platform::clickButton(dialog, IDC_ADD_AND_PLOT);
        }
    }
    ~PlotDialog() {
        platform::requestClose(dialog);
        releaseRegistry();
        platform::destroyDialogForTest(dialog);
        platform::setMessageBoxHook({});
        platform::setPopupMenuHook({});
        platform::setSaveDialogHook({});
    }
};

// Past the interval in which further requests would be gathered: each notch stands alone.
void letTheGatheringEnd() {
    QTest::qWait(2 * USER_TIMER_MINIMUM);
    platform::processEvents();
}

void BM_WheelNotchWithTenShownCurves(benchmark::State& state) {
    PlotDialog open(SHOWN_CURVES);
    bool in = true;
    for (auto _ : state) {
        const TableBounds wanted = in ? ZOOMED : DEFAULT_TABLE_BOUNDS;
        platform::turnWheel(open.dialog, IDC_PLOT, CENTRE_X, CENTRE_Y,
                            in ? WHEEL_DELTA : -WHEEL_DELTA);
        while (!boundsEqual(g_tableBounds, wanted)) platform::processEvents();
        benchmark::DoNotOptimize(platform::shownPixels(GetDlgItem(open.dialog, IDC_PLOT)));
        state.PauseTiming();
        in = !in;
        letTheGatheringEnd();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WheelNotchWithTenShownCurves)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bounds typed and applied with the button, the typing left out.
void BM_BoundsButtonForTheNotchesBounds(benchmark::State& state) {
    PlotDialog open(SHOWN_CURVES);
    bool in = true;
    for (auto _ : state) {
        state.PauseTiming();
        const TableBounds b = in ? ZOOMED : DEFAULT_TABLE_BOUNDS;
        platform::typeText(open.dialog, IDC_X1, std::to_string(b.X1));
        platform::typeText(open.dialog, IDC_X2, std::to_string(b.X2));
        platform::typeText(open.dialog, IDC_Y1, std::to_string(b.Y1));
        platform::typeText(open.dialog, IDC_Y2, std::to_string(b.Y2));
        in = !in;
        state.ResumeTiming();
        MainDialogProc(open.dialog, WM_COMMAND, MAKEWPARAM(IDC_BUILD_TABLE, BN_CLICKED), 0);
        benchmark::DoNotOptimize(platform::shownPixels(GetDlgItem(open.dialog, IDC_PLOT)));
    }
}
BENCHMARK(BM_BoundsButtonForTheNotchesBounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// A move to the next pixel column, which the tip follows with a new evaluation.
void BM_TooltipUpdatePerMove(benchmark::State& state) {
    PlotDialog open(0);
    platform::typeText(open.dialog, IDC_FORMULA, "sin(x)*x^2-ln(abs(x)+1)");
    platform::clickButton(open.dialog, IDC_ADD);
    int column = 0;
    for (auto _ : state) {
        platform::moveMouse(open.dialog, IDC_PLOT, 10 + column, CENTRE_Y);
        column = (column + 1) % 400;
    }
    benchmark::DoNotOptimize(platform::shownTooltips());
}
BENCHMARK(BM_TooltipUpdatePerMove)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CopyPictureOfTheDefaultFrame(benchmark::State& state) {
    PlotDialog open(1);
    platform::setPopupMenuHook([](const platform::RecordedPopupMenu&) { return IDM_COPY_PICTURE; });
    for (auto _ : state) platform::rightClick(open.dialog, IDC_PLOT, 20, 20);
}
BENCHMARK(BM_CopyPictureOfTheDefaultFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SavePictureOfTheDefaultFrame(benchmark::State& state) {
    PlotDialog open(1);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vertlan-bench-picture.png";
    platform::setPopupMenuHook([](const platform::RecordedPopupMenu&) { return IDM_SAVE_PICTURE; });
    platform::setSaveDialogHook([&](const OPENFILENAMEW&) { return file.wstring(); });
    for (auto _ : state) platform::rightClick(open.dialog, IDC_PLOT, 20, 20);
    std::filesystem::remove(file);
}
BENCHMARK(BM_SavePictureOfTheDefaultFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
