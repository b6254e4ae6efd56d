// The current position and lines drawn from it.
#include "platform/gdi_line_walk.h"
#include "platform/gdi_objects.h"

using namespace platform::gdi;

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    Dc* dc = findAnyDc(hdc);
    if (dc == nullptr) return FALSE;
    if (lppt != nullptr) *lppt = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

// Left to us: lines are drawn on memory DCs only, which is all the program draws on; on a window
// DC LineTo does nothing and fails.
BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    Dc* dc = findMemoryDc(hdc);
    PixelBuffer target;
    if (dc == nullptr || !memoryDcPixels(hdc, target)) return FALSE;
    if (const Pen* pen = findPen(dc->pen)) {
        drawLine(target, dc->position.x, dc->position.y, x, y, *pen);
    }
    dc->position = POINT{x, y};
    return TRUE;
}
