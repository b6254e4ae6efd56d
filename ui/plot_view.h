// Bounds asked for by the plot's zoom, pan and keys: written into the four fields at once and
// applied as «Построить таблицу» applies them. A burst of requests is applied once: the first
// at once, those that follow while a timer runs only as the last of them, when it fires.
#pragma once

#include "platform/win32.h"
#include "ui/table_bounds.h"

// The bounds the fields show: the last asked for, applied or not yet.
TableBounds viewBounds();
void requestViewBounds(HWND dialog, const TableBounds& bounds);
// WM_TIMER with this id.
constexpr UINT_PTR VIEW_TIMER = 0x5654;
void viewTimerFired(HWND dialog);
void endView(HWND dialog);
