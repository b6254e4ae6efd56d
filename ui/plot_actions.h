// What the plot frame offers beyond the specified commands: a context menu (copy and save the
// picture, copy the coordinates of a point), the coordinates under the pointer in a tooltip,
// zoom with the wheel and pan with a drag through the bounds, and their keys. The dialog
// procedure hands them its messages; they change nothing that the commands own.
#pragma once

#include "platform/win32.h"

// After the dialog's own initialisation, and before it ends.
void startPlotActions(HWND dialog);
void endPlotActions(HWND dialog);
// WM_CONTEXTMENU, the mouse messages, WM_MOUSELEAVE, WM_CAPTURECHANGED and WM_TIMER.
void plotActionMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
