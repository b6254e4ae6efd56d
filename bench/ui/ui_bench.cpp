// The dialog's commands as the user runs them, on the real dialog under a real display (Xvfb):
// add and plot with the curve presented after every column, applying bounds with ten shown
// curves, hiding and deleting (recomposition), and start-up to the first painted plot.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "engine/operator_tables.h"
#include "platform/test_seams.h"
#include "plot/function_registry.h"
#include "ui/main_dialog.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

namespace {

constexpr int SHOWN_CURVES = 10;

void command(HWND dialog, int id) {
    MainDialogProc(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void addFunction(HWND dialog, const std::string& formula, int button) {
    platform::typeText(dialog, IDC_FORMULA, formula);
    command(dialog, button);
}

// A dialog open for one benchmark, with `curves` functions shown, closed at the end.
struct OpenDialog {
    HWND dialog;
    explicit OpenDialog(int curves) {
        platform::setMessageBoxHook([](const platform::RecordedMessageBox&) { return IDOK; });
        g_tableBounds = DEFAULT_TABLE_BOUNDS;
        dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
        platform::processEvents();
        for (int i = 0; i < curves; ++i) {
            addFunction(dialog, "sin(x+" + std::to_string(i) + ")", IDC_ADD_AND_PLOT);
        }
    }
    ~OpenDialog() {
        platform::requestClose(dialog);
        releaseRegistry();
        platform::destroyDialogForTest(dialog);
        platform::setMessageBoxHook({});
    }
};

void BM_AddAndPlotGrowingVisibly(benchmark::State& state) {
    OpenDialog open(0);
    for (auto _ : state) {
        state.PauseTiming();
        platform::typeText(open.dialog, IDC_FORMULA, "sin(x)");
        state.ResumeTiming();
        command(open.dialog, IDC_ADD_AND_PLOT);
        state.PauseTiming();
        command(open.dialog, IDC_DELETE_FUNCTION);
        platform::processEvents();
        state.ResumeTiming();
    }
}
// Real time: the X server draws what every column presents in a process of its own.
BENCHMARK(BM_AddAndPlotGrowingVisibly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyBoundsWithTenShownCurves(benchmark::State& state) {
    OpenDialog open(SHOWN_CURVES);
    for (auto _ : state) command(open.dialog, IDC_BUILD_TABLE);
}
BENCHMARK(BM_ApplyBoundsWithTenShownCurves)->Unit(benchmark::kMillisecond);

// Hiding the last of ten shown curves rebuilds the plot from the grid and nine pictures.
void BM_HideCurveRecomposes(benchmark::State& state) {
    OpenDialog open(SHOWN_CURVES);
    for (auto _ : state) {
        command(open.dialog, IDC_PLOT_TOGGLE);
        state.PauseTiming();
        command(open.dialog, IDC_PLOT_TOGGLE);  // shown again from its cached picture
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HideCurveRecomposes)->Unit(benchmark::kMillisecond);

void BM_ShowCurveFromCache(benchmark::State& state) {
    OpenDialog open(SHOWN_CURVES);
    for (auto _ : state) {
        state.PauseTiming();
        command(open.dialog, IDC_PLOT_TOGGLE);
        state.ResumeTiming();
        command(open.dialog, IDC_PLOT_TOGGLE);
    }
}
BENCHMARK(BM_ShowCurveFromCache)->Unit(benchmark::kMillisecond);

// Deleting the last of eleven functions, whose curve is shown: grid and ten pictures.
void BM_DeleteShownFunctionRecomposes(benchmark::State& state) {
    OpenDialog open(SHOWN_CURVES);
    for (auto _ : state) {
        state.PauseTiming();
        addFunction(open.dialog, "0.5", IDC_ADD_AND_PLOT);
        platform::selectListEntry(open.dialog, IDC_FUNCTION_LIST, SHOWN_CURVES);
        state.ResumeTiming();
        command(open.dialog, IDC_DELETE_FUNCTION);
    }
}
BENCHMARK(BM_DeleteShownFunctionRecomposes)->Unit(benchmark::kMillisecond);

// From creating the dialog to its first painted plot (the grid on screen).
void BM_StartUpToFirstPaintedPlot(benchmark::State& state) {
    for (auto _ : state) {
        initTables();
        HWND dialog = platform::openDialogForTest(IDD_MAIN, MainDialogProc);
        platform::processEvents();
        benchmark::DoNotOptimize(platform::shownPixels(GetDlgItem(dialog, IDC_PLOT)));
        state.PauseTiming();
        platform::requestClose(dialog);
        platform::destroyDialogForTest(dialog);
        platform::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedPlot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    initTables();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
