// The dialog services the program calls on a running dialog.
#include <QLineEdit>
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/qt_control_text.h"
#include "platform/qt_dialog_units.h"
#include "platform/qt_handles.h"
#include "platform/qt_list_box.h"
#include "platform/qt_text.h"
#include "platform/win32.h"

using namespace platform::qt;

namespace {

// Gives -2 for a value outside -1 to 0x7FFFFFFF, so the caller can tell a bad position from
// "none". With a 64-bit WPARAM, 0xFFFFFFFF is 4294967295 rather than -1 and so gives -2.
int listPosition(WPARAM wParam) {
    // The position arrives as an unsigned word; -1 stands for "none".
    const auto signedValue = static_cast<std::intptr_t>(wParam);
    if (signedValue < -1 || signedValue > 0x7FFFFFFF) return -2;
    return static_cast<int>(signedValue);
}

}  // namespace

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Control* c = findControl(hDlg, nIDDlgItem);
    return c != nullptr ? c->handle : nullptr;
}

// Only a control has a parent here: a dialog's own handle gives null, even when the dialog has an
// owner.
HWND WINAPI GetParent(HWND hWnd) {
    const WindowEntry* e = findWindow(hWnd);
    if (e == nullptr || e->isDialog || e->dialog == nullptr) return nullptr;
    return e->dialog->handle();
}

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    if (lpString == nullptr || cchMax <= 0) return 0;
    // The buffer is terminated also when the control does not exist, since callers use it
    // without testing the result.
    lpString[0] = '\0';
    Control* c = findControl(hDlg, nIDDlgItem);
    if (c == nullptr) return 0;
    const std::string text = toCp1251(controlText(*c));
    // One byte is kept for the terminator: with cchMax 5, a text of ten characters is cut to 4
    // bytes and 4 is returned.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(lpString, text.data(), n);
    lpString[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    Control* c = findControl(hDlg, nIDDlgItem);
    if (c == nullptr) return FALSE;
    // Changing a line edit's text emits textChanged, so the dialog procedure gets EN_CHANGE before
    // this call returns; a procedure that sets text in answer to EN_CHANGE is re-entered.
    setControlText(*c, fromCp1251(lpString));
    return TRUE;
}

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                   LPARAM lParam) {
    Control* c = findControl(hDlg, nIDDlgItem);
    if (c == nullptr) return 0;
    auto* list = dynamic_cast<ListBox*>(c->widget);
    if (list == nullptr) return 0;  // only list boxes take messages here
    switch (Msg) {
        case LB_ADDSTRING:
            return list->addString(fromCp1251(reinterpret_cast<LPCSTR>(lParam)));
        case LB_SETCURSEL: {
            const int position = listPosition(wParam);
            if (position < -1) return LB_ERR;
            // LB_ERR is itself -1, so a request for "none" is answered with -1 whether or not the
            // list reports a failure.
            return list->setCurrentSelection(position) < 0 ? LB_ERR : position;
        }
        case LB_RESETCONTENT:
            list->resetContent();
            return 0;
        case LB_SETHORIZONTALEXTENT:
            // Limited while still unsigned, since a value above INT_MAX could turn negative in the
            // cast.
            list->setHorizontalExtent(static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)));
            return 0;
        case LB_ITEMFROMPOINT:
            // Each coordinate is a signed 16-bit half of lParam: 0x0014000A is x 10, y 20.
            return list->itemFromPoint(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        case LB_GETCURSEL: {
            const int position = list->currentSelection();
            return position < 0 ? LB_ERR : position;
        }
        default:
            return 0;
    }
}

BOOL WINAPI MapDialogRect(HWND hDlg, LPRECT lpRect) {
    if (findDialog(hDlg) == nullptr || lpRect == nullptr) return FALSE;
    *lpRect = RECT{dialogUnitsToPixelsX(lpRect->left), dialogUnitsToPixelsY(lpRect->top),
                   dialogUnitsToPixelsX(lpRect->right), dialogUnitsToPixelsY(lpRect->bottom)};
    return TRUE;
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    DialogWindow* d = findDialog(hDlg);
    if (d == nullptr) return FALSE;
    // This only marks the dialog ended, hides it and lets its modal loop exit; the calling
    // procedure runs on afterwards. Called during WM_INITDIALOG, it keeps the dialog from being
    // shown at all. A second call replaces the result.
    d->end(nResult);
    return TRUE;
}
