// An off-screen bitmap bound to a window: everything the plot shows is drawn here first.
#pragma once

#include "platform/win32.h"

struct DrawSurface {
    HDC windowDC;
    HDC memoryDC;
    HWND window;
    HBITMAP bitmap;
    RECT clientRect;

    void createSurface(HWND window);
    void presentSurface(HWND window);
    void releaseSurface();
};

extern DrawSurface g_mainSurface;
