/*
 * Takes the formula from the dialog's edit field, refuses an empty or already stored one, then
 * appends it to the registry and the list box and traces its curve when asked.
 */
#include "engine/cp1251_literal.h"
#include "engine/expr_text.h"
#include "plot/function_registry.h"
#include "ui/commands.h"
#include "ui/function_list.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

void addFunctionCommand(HWND dialog, bool plotted) {
    ExprText text{};
    GetDlgItemTextA(dialog, IDC_FORMULA, text.chars, EXPR_TEXT_SIZE);
    if (text.chars[0] == '\0') return;
    if (containsFunction(text.chars)) {
        MessageBoxA(dialog, cp1251(u8"Функция уже добавлена").c_str(), nullptr, MB_OK);
        return;
    }
    // The registry comes before the list, because syncFunctionList reads the new entry's visible
    // flags to caption the toggles.
    appendFunction(text, plotted);
    std::int32_t index = g_registry.count - 1;
    syncFunctionList(dialog, IDC_FUNCTION_LIST, text.chars, LIST_APPEND);
    if (!plotted) return;
    // Drawn over the current plot, presented column by column so the user sees it grow.
    const TableBounds& b = g_tableBounds;
    g_registry.functionCurves[index].traceCurve(g_mainSurface, false, index, CURVE_FUNCTION, b.X1,
                                                b.X2, b.Y1, b.Y2);
}
