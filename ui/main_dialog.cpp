#include "ui/main_dialog.h"

#include <cstring>

#include "engine/name_substitution.h"
#include "plot/curve_item.h"
#include "plot/draw_surface.h"
#include "plot/grid.h"
#include "ui/command_scope.h"
#include "ui/commands.h"
#include "ui/function_list_menu.h"
#include "ui/plot_actions.h"
#include "ui/resource.h"
#include "ui/table_bounds.h"

namespace {

void initMainDialog(HWND dialog) {
    std::strcpy(g_varName, "x");
    g_mainSurface.createSurface(GetDlgItem(dialog, IDC_PLOT));
    SetDlgItemTextA(dialog, IDC_X1, "-10");
    SetDlgItemTextA(dialog, IDC_X2, "10");
    SetDlgItemTextA(dialog, IDC_Y1, "-10");
    SetDlgItemTextA(dialog, IDC_Y2, "10");
    SetDlgItemTextA(dialog, IDC_X_VALUE, "0");
    SetDlgItemTextA(dialog, IDC_F_VALUE, "0");
    const TableBounds& b = g_tableBounds;
    drawGrid(g_mainSurface, false, b.X1, b.X2, b.Y1, b.Y2);
    g_mainSurface.presentSurface(g_mainSurface.window);
    startPlotActions(dialog);
}

// Only the control id counts: every notification of a control runs its command. Enter and
// Escape arrive as IDOK and IDCANCEL and do nothing.
void runCommand(HWND dialog, int id) {
    switch (id) {
        case IDC_ADD:
            addFunctionCommand(dialog, false);
            break;
        case IDC_FUNCTION_LIST:
            selectFunctionCommand(dialog);
            break;
        case IDC_BUILD_TABLE:
            applyBoundsCommand(dialog);
            break;
        case IDC_EQUALS:
            valueCommand(dialog);
            break;
        case IDC_DELETE_FUNCTION:
            deleteFunctionCommand(dialog);
            break;
        case IDC_ADD_AND_PLOT:
            addFunctionCommand(dialog, true);
            break;
        case IDC_PLOT_TOGGLE:
            toggleCurveCommand(dialog, CURVE_FUNCTION);
            break;
        case IDC_DERIVATIVE_TOGGLE:
            toggleCurveCommand(dialog, CURVE_DERIVATIVE);
            break;
        default:
            break;
    }
}

}  // namespace

// Returns 0 for every message: WM_INITDIALOG so that no control takes the keyboard focus,
// the others so that the dialog manager's default handling follows.
INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            initMainDialog(dialog);
            break;
        case WM_PAINT:
            g_mainSurface.presentSurface(g_mainSurface.window);
            break;
        case WM_CLOSE:
            endPlotActions(dialog);
            g_mainSurface.releaseSurface();
            EndDialog(dialog, 0);
            break;
        case WM_COMMAND: {
            const CommandScope running;
            runCommand(dialog, LOWORD(wParam));
            break;
        }
        case WM_CONTEXTMENU:
            // The list's menu, or the plot's: each takes only the requests that are its own.
            functionListMenu(dialog, reinterpret_cast<HWND>(wParam), lParam);
            plotActionMessage(dialog, message, wParam, lParam);
            break;
        default:
            plotActionMessage(dialog, message, wParam, lParam);
            break;
    }
    return 0;
}
