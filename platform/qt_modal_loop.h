// Creating a dialog from the program's templates, for the modal loop and the test seams.
#pragma once

#include "platform/qt_dialog.h"
#include "platform/win32.h"

namespace platform::qt {

// The dialog for template `name` (MAKEINTRESOURCE(id) or "#id"), not yet started; null when
// the template is unknown or no QApplication exists. A dialog with an owner (a dialog's handle)
// stays above it and keeps the input from every other window while it is open.
DialogWindow* createDialog(LPCSTR name, DLGPROC proc, LPARAM initParam, HWND owner = nullptr);

}  // namespace platform::qt
