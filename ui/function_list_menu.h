// The function list's context menu, from WM_CONTEXTMENU: «Как вычислено…».
#pragma once

#include "platform/win32.h"

// `window` and `where` as WM_CONTEXTMENU gives them; any window but the function list is left
// to others. A right click on an entry selects it first, as a left click would, so that the
// menu acts on the entry clicked; from the keyboard it acts on the selected one.
void functionListMenu(HWND dialog, HWND window, LPARAM where);
