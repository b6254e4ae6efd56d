// The plot frame's context menu: «Копировать рисунок», «Сохранить рисунок…» and «Копировать
// координаты».
#pragma once

#include "platform/win32.h"

// WM_CONTEXTMENU: a right click on the frame opens it there; Shift+F10 or the menu key, with
// the focus on the dialog or a button, opens it at the pointer when that is over the frame
// and at the frame's corner otherwise, where there is no point to copy the coordinates of.
void plotContextMenu(HWND dialog, HWND window, LPARAM where);
