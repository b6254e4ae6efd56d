// A message box's owner dialog while the box is open: it takes no input, as the system's box
// keeps it from input, but a request to close it is kept and carried out once the box is closed.
// The system disables the owner instead, and a disabled window drops a close request (its
// title bar's button, the window manager's request under Wine).
#pragma once

#ifdef _WIN32

#include <windows.h>

namespace platform::win32 {

// Shows the box (MessageBoxW) with its owner held as above.
int messageBoxHoldingOwner(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type);

// For the dialog's WM_CLOSE: true, with the request kept, while a box holds `dialog`.
bool closeWaitsForBox(HWND dialog);

}  // namespace platform::win32

#endif
