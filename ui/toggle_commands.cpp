/*
 * Flips the visibility of the selected function's curve or derivative curve and brings the plot up
 * to date. Hiding redraws the grid and composes the cached pictures again; showing adds the one
 * curve to the current plot, from its cache when ready is set and by tracing otherwise. The
 * caption is set last, from the new state.
 */
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "plot/plot_composition.h"
#include "ui/commands.h"
#include "ui/function_list.h"
#include "ui/selected_function.h"
#include "ui/table_bounds.h"

namespace {

// Rebuilds the plot from the grid and the cached pictures, without evaluating any formula.
void redrawPlot() {
    const TableBounds& b = g_tableBounds;
    drawGrid(g_mainSurface, true, b.X1, b.X2, b.Y1, b.Y2);
    composePlot(g_mainSurface);
    g_mainSurface.presentSurface(g_mainSurface.window);
}

void showCurve(CurveItem& item, std::int32_t index, std::int32_t mode) {
    // A bounds change clears ready on hidden curves, so a picture cached for earlier bounds is
    // traced again instead of copied.
    if (item.ready) {
        // The same AND the composition uses, so the curve returns exactly as cached.
        BitBlt(g_mainSurface.memoryDC, 0, 0, g_mainSurface.clientRect.right,
               g_mainSurface.clientRect.bottom, item.surface.memoryDC, 0, 0, SRCAND);
        g_mainSurface.presentSurface(g_mainSurface.window);
        return;
    }
    const TableBounds& b = g_tableBounds;
    item.traceCurve(g_mainSurface, false, index, mode, b.X1, b.X2, b.Y1, b.Y2);
    item.ready = 1;
}

}  // namespace

void toggleCurveCommand(HWND dialog, std::int32_t mode) {
    std::int32_t index = selectedFunctionOrWarn(dialog);
    if (index < 0) return;
    CurveItem* curves =
        mode == CURVE_DERIVATIVE ? g_registry.derivativeCurves : g_registry.functionCurves;
    CurveItem& item = curves[index];
    if (item.visible) {
        item.visible = 0;
        redrawPlot();
    } else {
        item.visible = 1;
        showCurve(item, index, mode);
    }
    setToggleCaption(dialog, mode, item.visible);
}
