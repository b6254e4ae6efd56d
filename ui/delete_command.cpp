/*
 * Removes the selected function from the registry, then rebuilds the list box and the plot from
 * what remains, composing cached pictures instead of tracing again.
 */
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "plot/plot_composition.h"
#include "ui/commands.h"
#include "ui/function_list.h"
#include "ui/resource.h"
#include "ui/selected_function.h"
#include "ui/table_bounds.h"

void deleteFunctionCommand(HWND dialog) {
    std::int32_t index = selectedFunctionOrWarn(dialog);
    if (index < 0) return;
    // Must be read before the removal, while index still names the function being deleted.
    bool shown =
        g_registry.functionCurves[index].visible || g_registry.derivativeCurves[index].visible;
    syncFunctionList(dialog, IDC_FUNCTION_LIST, nullptr, LIST_CLEAR);
    removeFunction(index);
    // Only a shown curve has to be wiped; otherwise the composition below changes nothing.
    if (shown) {
        const TableBounds& b = g_tableBounds;
        drawGrid(g_mainSurface, true, b.X1, b.X2, b.Y1, b.Y2);
    }
    // Refilling in registry order keeps each list position equal to its registry index.
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        syncFunctionList(dialog, IDC_FUNCTION_LIST, g_registry.texts[i].chars,
                         LIST_APPEND_SELECT_FIRST);
    }
    composePlot(g_mainSurface);
    g_mainSurface.presentSurface(g_mainSurface.window);
}
