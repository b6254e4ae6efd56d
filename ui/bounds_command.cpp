#include <charconv>
#include <cstdlib>

#include "engine/cp1251_literal.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "ui/bound_fields.h"
#include "ui/commands.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

namespace {

constexpr int BOUND_FIELD_CAPACITY = 10;  // nine characters and the terminator

std::int32_t readBound(HWND dialog, int id) {
    char text[BOUND_FIELD_CAPACITY];
    GetDlgItemTextA(dialog, id, text, BOUND_FIELD_CAPACITY);
    // Nine characters hold at most nine digits, so the value always fits.
    return std::atoi(text);
}

void writeBound(HWND dialog, int id, std::int32_t value) {
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    SetDlgItemTextA(dialog, id, text);
}

void retraceIfShown(CurveItem& item, std::int32_t index, std::int32_t mode) {
    if (!item.visible) {
        // A cached picture belongs to the bounds it was traced for; a curve shown later must be
        // traced for the bounds then in force.
        item.ready = 0;
        return;
    }
    const TableBounds& b = g_tableBounds;
    item.traceCurve(g_mainSurface, true, index, mode, b.X1, b.X2, b.Y1, b.Y2);
    item.ready = 1;
}

// The grid for the bounds in force and every shown curve traced anew for them.
void rebuildPlotForBounds() {
    const TableBounds& b = g_tableBounds;
    drawGrid(g_mainSurface, true, b.X1, b.X2, b.Y1, b.Y2);
    for (std::int32_t i = 0; i < g_registry.count; ++i) {
        retraceIfShown(g_registry.functionCurves[i], i, CURVE_FUNCTION);
        retraceIfShown(g_registry.derivativeCurves[i], i, CURVE_DERIVATIVE);
    }
}

}  // namespace

void applyBoundsCommand(HWND dialog) {
    const TableBounds before = g_tableBounds;
    TableBounds& b = g_tableBounds;
    b.X1 = readBound(dialog, IDC_X1);
    b.X2 = readBound(dialog, IDC_X2);
    b.Y1 = readBound(dialog, IDC_Y1);
    b.Y2 = readBound(dialog, IDC_Y2);
    if (b.X1 < b.X2 && b.Y1 < b.Y2) {
        rebuildPlotForBounds();
    } else {
        b = DEFAULT_TABLE_BOUNDS;
        MessageBoxA(dialog, cp1251(u8"Неправильные размеры таблицы").c_str(), nullptr, MB_OK);
        // The plot still shows the earlier bounds; later curves are traced for the defaults, so
        // grid and curves are redrawn for them unless they were in force already.
        if (!boundsEqual(before, b)) rebuildPlotForBounds();
    }
    writeBoundFields(dialog, b);
    g_mainSurface.presentSurface(g_mainSurface.window);
}

void writeBoundFields(HWND dialog, const TableBounds& b) {
    writeBound(dialog, IDC_X1, b.X1);
    writeBound(dialog, IDC_X2, b.X2);
    writeBound(dialog, IDC_Y1, b.Y1);
    writeBound(dialog, IDC_Y2, b.Y2);
}
