#include "ui/function_list_menu.h"

#include "engine/cp1251_literal.h"
#include "plot/function_registry.h"
#include "ui/commands.h"
#include "ui/explain_window.h"
#include "ui/resource.h"
#include "ui/selected_function.h"

namespace {

// The entry under a right click at `at` (screen pixels) made the selected one, with the
// toggles' captions following as after a left click; nothing when no entry is there.
void selectEntryAt(HWND dialog, HWND list, POINT at) {
    ScreenToClient(list, &at);
    const LRESULT hit =
        SendDlgItemMessageA(dialog, IDC_FUNCTION_LIST, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    const int entry = LOWORD(hit);
    if (HIWORD(hit) != 0 || entry >= g_registry.count || entry == selectedFunction(dialog)) {
        return;
    }
    SendDlgItemMessageA(dialog, IDC_FUNCTION_LIST, LB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    selectFunctionCommand(dialog);
}

}  // namespace

void functionListMenu(HWND dialog, HWND window, LPARAM where) {
    const HWND list = GetDlgItem(dialog, IDC_FUNCTION_LIST);
    if (window == nullptr || window != list) return;
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: at the list's top left corner, inside it.
        RECT r{};
        GetWindowRect(list, &r);
        at = POINT{r.left + 4, r.top + 4};
    } else {
        selectEntryAt(dialog, list, at);
    }
    const HMENU menu = CreatePopupMenu();
    const UINT state = selectedFunction(dialog) < 0 ? MF_GRAYED : MF_ENABLED;
    AppendMenuA(menu, MF_STRING | state, IDM_EXPLAIN, cp1251(u8"Как вычислено…").c_str());
    const UINT_PTR chosen = static_cast<UINT_PTR>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, dialog, nullptr));
    DestroyMenu(menu);
    if (chosen == IDM_EXPLAIN) explainCommand(dialog);
}
