// Where windows and the pointer are on the screen, in the screen's pixels.
#include <QCursor>
#include <QWidget>

#include "platform/qt_handles.h"
#include "platform/qt_screen_pixels.h"
#include "platform/win32.h"

using namespace platform::qt;

namespace {

QWidget* widgetOf(HWND window) {
    const WindowEntry* e = findWindow(window);
    return e != nullptr ? e->widget : nullptr;
}

}  // namespace

// Templates are looked up in the program's own resources whatever the instance says: one
// handle stands for the program, and no other module is known.
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    static int program;
    return lpModuleName == nullptr ? reinterpret_cast<HMODULE>(&program) : nullptr;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (lpPoint == nullptr) return FALSE;
    const QPoint at = toScreenPixels(nullptr, QCursor::pos());
    lpPoint->x = at.x();
    lpPoint->y = at.y();
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    QWidget* w = widgetOf(hWnd);
    if (w == nullptr || lpPoint == nullptr) return FALSE;
    const QPoint origin = toScreenPixels(w, w->mapToGlobal(QPoint(0, 0)));
    lpPoint->x -= origin.x();
    lpPoint->y -= origin.y();
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    QWidget* w = widgetOf(hWnd);
    if (w == nullptr || lpPoint == nullptr) return FALSE;
    const QPoint origin = toScreenPixels(w, w->mapToGlobal(QPoint(0, 0)));
    lpPoint->x += origin.x();
    lpPoint->y += origin.y();
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    QWidget* w = widgetOf(hWnd);
    if (w == nullptr || lpRect == nullptr) return FALSE;
    // A top-level window's rectangle takes in its frame and title bar, a control's is its own.
    const QRect logical =
        w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    const QPoint topLeft = toScreenPixels(w, logical.topLeft());
    const QPoint size = toScreenPixels(w, QPoint(logical.width(), logical.height()));
    *lpRect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + size.x(), topLeft.y() + size.y()};
    return TRUE;
}
