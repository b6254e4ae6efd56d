// The procedure of the main dialog: start-up, painting, closing and the command dispatch.
#pragma once

#include "platform/win32.h"

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
