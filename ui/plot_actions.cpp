/*
 * Hands the dialog's messages on to the plot's menu, pointer and view code. Client positions of
 * mouse messages become screen positions first, the form the pointer functions take. No state is
 * kept here between messages.
 */
#include "ui/plot_actions.h"

#include "ui/plot_menu.h"
#include "ui/plot_pointer.h"
#include "ui/plot_view.h"
#include "ui/view_keys.h"

namespace {

// A mouse message's place is in the dialog's client area; the wheel's is on the screen.
POINT screenPoint(HWND dialog, LPARAM lParam) {
    // The signed macros matter: while a drag holds the capture, the pointer can be left of or
    // above the client area, giving negative coordinates.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(dialog, &p);
    return p;
}

}  // namespace

void startPlotActions(HWND dialog) {
    startPointer(dialog);
    startViewKeys(dialog);
}

void endPlotActions(HWND dialog) {
    endViewKeys();
    endView(dialog);
    endPointer(dialog);
}

void plotActionMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CONTEXTMENU:
            plotContextMenu(dialog, reinterpret_cast<HWND>(wParam), lParam);
            break;
        case WM_MOUSEMOVE:
            pointerMoved(dialog, screenPoint(dialog, lParam));
            break;
        case WM_MOUSELEAVE:
            pointerLeft(dialog);
            break;
        case WM_LBUTTONDOWN:
            buttonPressed(dialog, screenPoint(dialog, lParam));
            break;
        case WM_LBUTTONUP:
            buttonReleased(dialog, screenPoint(dialog, lParam));
            break;
        case WM_CAPTURECHANGED:
            // ReleaseCapture in buttonReleased and endPointer leads here too, so finished and
            // interrupted drags end the same way.
            captureLost(dialog);
            break;
        case WM_MOUSEWHEEL:
            wheelTurned(dialog, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                        GET_WHEEL_DELTA_WPARAM(wParam));
            break;
        case WM_TIMER:
            if (wParam == VIEW_TIMER) viewTimerFired(dialog);
            break;
        default:
            break;
    }
}
