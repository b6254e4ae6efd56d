// The plot's costs side by side: the grid for the default and the widest bounds (and the widest
// span drawn line by line, for the ratio), a quiet trace of typical formulas at 1000 columns, and
// the composition of 10 cached curves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/expr_text.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/headless_window.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "plot/plot_composition.h"

namespace {

// The dialog's plot frame (or a wider one), with g_mainSurface bound to it.
class Plot {
  public:
    Plot(std::int32_t width, std::int32_t height) {
        initTables();
        std::strcpy(g_varName, "x");
        dialog_ = platform::createHeadlessWindow(0, 0);
        frame_ = platform::createHeadlessWindow(width, height, dialog_);
        g_mainSurface.createSurface(frame_);
    }
    ~Plot() {
        releaseRegistry();
        g_mainSurface.releaseSurface();
        platform::destroyHeadlessWindow(frame_);
        platform::destroyHeadlessWindow(dialog_);
    }

  private:
    HWND dialog_;
    HWND frame_;
};

void BM_GridDefaultBounds(benchmark::State& state) {
    Plot plot(500, 364);
    for (auto _ : state) drawGrid(g_mainSurface, true, -10, 10, -10, 10);
}
BENCHMARK(BM_GridDefaultBounds)->Unit(benchmark::kMicrosecond);

void BM_GridWidestBounds(benchmark::State& state) {
    Plot plot(500, 364);
    for (auto _ : state) drawGrid(g_mainSurface, true, -99999999, 999999999, -99999999, 999999999);
}
BENCHMARK(BM_GridWidestBounds)->Unit(benchmark::kMicrosecond);

// What every line of a span costs when each is drawn: one segment per whole value.
void BM_GridLineByLine(benchmark::State& state) {
    Plot plot(500, 364);
    const std::int64_t span = state.range(0);
    HDC dc = g_mainSurface.memoryDC;
    for (auto _ : state) {
        for (std::int64_t i = 0; i <= span; ++i) {
            const auto x = static_cast<std::int32_t>(500 * i / span);
            drawSegment(dc, x, 0, x, 364);
        }
    }
    state.SetLabel("vertical lines only");
}
BENCHMARK(BM_GridLineByLine)->Arg(20)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_GridRunsOfLines(benchmark::State& state) {
    Plot plot(500, 364);
    const auto half = static_cast<std::int32_t>(state.range(0) / 2);
    for (auto _ : state) drawGrid(g_mainSurface, false, -half, half, 1, 2);
    state.SetLabel("vertical lines only");
}
BENCHMARK(BM_GridRunsOfLines)->Arg(20)->Arg(100000)->Unit(benchmark::kMicrosecond);

const char* const TYPICAL_FORMULAS[] = {
    "sin(x)", "x^2-3*x+1", "(x^3-2*x)/(x^2+1)", "exp(0-x^2/10)*cos(3*x)", "ln(abs(x)+1)+Pi",
};

void BM_QuietTrace(benchmark::State& state) {
    Plot plot(1000, 364);
    const char* formula = TYPICAL_FORMULAS[state.range(0)];
    appendFunction(makeExprText(formula), false);
    for (auto _ : state) {
        g_registry.functionCurves[0].traceCurve(g_mainSurface, true, 0, CURVE_FUNCTION, -10, 10,
                                                -10, 10);
    }
    state.SetLabel(formula);
    state.SetItemsProcessed(state.iterations() * 1001);  // samples
}
BENCHMARK(BM_QuietTrace)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Hiding a curve: the grid anew, then the cached pictures of the 10 others.
void BM_ComposeTenCurves(benchmark::State& state) {
    Plot plot(500, 364);
    for (std::int32_t i = 0; i < 10; ++i) {
        char formula[32];
        std::snprintf(formula, sizeof formula, "sin(x)+%d", i);
        appendFunction(makeExprText(formula), true);
        g_registry.functionCurves[i].traceCurve(g_mainSurface, true, i, CURVE_FUNCTION, -10, 10,
                                                -10, 10);
    }
    const bool withGrid = state.range(0) != 0;
    for (auto _ : state) {
        if (withGrid) drawGrid(g_mainSurface, true, -10, 10, -10, 10);
        composePlot(g_mainSurface);
    }
    state.SetLabel(withGrid ? "grid and composition" : "composition alone");
}
BENCHMARK(BM_ComposeTenCurves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
