#include "ui/view_keys.h"

#include <algorithm>

#include "ui/command_scope.h"
#include "ui/plot_view.h"
#include "ui/resource.h"
#include "ui/view_bounds.h"

namespace {

HHOOK g_hook = nullptr;
HWND g_dialog = nullptr;

// The controls that take the arrows themselves: the fields move the caret, the list its
// selection.
bool takesArrows(HWND window) {
    switch (GetDlgCtrlID(window)) {
        case IDC_FORMULA:
        case IDC_FUNCTION_LIST:
        case IDC_X1:
        case IDC_X2:
        case IDC_Y1:
        case IDC_Y2:
        case IDC_X_VALUE:
        case IDC_F_VALUE:
            return true;
        default:
            return false;
    }
}

std::int64_t panStep(std::int32_t low, std::int32_t high) {
    return std::max<std::int64_t>(1, (std::int64_t{high} - low) / 10);
}

// The bounds a key leads to; false for a key that is not the view's.
bool boundsForKey(HWND focus, WPARAM key, TableBounds& out) {
    const TableBounds b = viewBounds();
    const double centreX = (double(b.X1) + double(b.X2)) / 2;
    const double centreY = (double(b.Y1) + double(b.Y2)) / 2;
    switch (key) {
        case VK_OEM_PLUS:
        case VK_ADD:
            out = zoomedBounds(b, 1, centreX, centreY);
            return true;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            out = zoomedBounds(b, -1, centreX, centreY);
            return true;
        case '0':
        case VK_NUMPAD0:
            out = DEFAULT_TABLE_BOUNDS;
            return true;
        default:
            break;
    }
    if (takesArrows(focus)) return false;
    switch (key) {
        case VK_LEFT:
            out = shiftedBounds(b, -panStep(b.X1, b.X2), 0);
            return true;
        case VK_RIGHT:
            out = shiftedBounds(b, panStep(b.X1, b.X2), 0);
            return true;
        case VK_UP:
            out = shiftedBounds(b, 0, panStep(b.Y1, b.Y2));
            return true;
        case VK_DOWN:
            out = shiftedBounds(b, 0, -panStep(b.Y1, b.Y2));
            return true;
        default:
            return false;
    }
}

// Sees every key the dialog's loop takes before the dialog does; keeps those it acts on.
LRESULT CALLBACK viewKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && message != nullptr && message->message == WM_KEYDOWN &&
        !commandRunning() && (message->hwnd == g_dialog || GetParent(message->hwnd) == g_dialog) &&
        GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
        TableBounds wanted;
        if (boundsForKey(message->hwnd, message->wParam, wanted)) {
            requestViewBounds(g_dialog, wanted);
            return 1;
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

}  // namespace

void startViewKeys(HWND dialog) {
    g_dialog = dialog;
    g_hook = SetWindowsHookExA(WH_MSGFILTER, viewKeyFilter, nullptr, GetCurrentThreadId());
}

void endViewKeys() {
    if (g_hook != nullptr) UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
    g_dialog = nullptr;
}
