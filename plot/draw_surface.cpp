#include "plot/draw_surface.h"

DrawSurface g_mainSurface;

void DrawSurface::createSurface(HWND target) {
    // Overwrites whatever the record held: releasing it is the owner's business.
    window = target;
    windowDC = GetDC(target);
    clientRect = RECT{};
    GetClientRect(target, &clientRect);
    bitmap = CreateCompatibleBitmap(windowDC, clientRect.right, clientRect.bottom);
    memoryDC = CreateCompatibleDC(windowDC);
    SelectObject(memoryDC, bitmap);
    // The DC's initial black pen and white brush: white inside a one-pixel black frame.
    Rectangle(memoryDC, 0, 0, clientRect.right, clientRect.bottom);
}

void DrawSurface::presentSurface(HWND target) {
    HDC dc = GetDC(target);
    RECT rect{};
    GetClientRect(target, &rect);
    // The window's size now, not the bitmap's: a resized window shows what overlaps.
    BitBlt(dc, 0, 0, rect.right, rect.bottom, memoryDC, 0, 0, SRCCOPY);
    ReleaseDC(target, dc);
}

void DrawSurface::releaseSurface() {
    ReleaseDC(window, windowDC);
    DeleteDC(memoryDC);
    // Only now is the bitmap selected nowhere.
    DeleteObject(bitmap);
}
