// Window handles of the Qt backend: every dialog and control gets a number that is never given
// out again, so a stale or foreign handle finds nothing instead of another window.
#pragma once

#include "platform/win32.h"

class QWidget;

namespace platform::qt {

class DialogWindow;

struct WindowEntry {
    QWidget* widget = nullptr;
    DialogWindow* dialog = nullptr;  // the dialog itself, or the one that holds the control
    int controlId = 0;
    bool isDialog = false;
};

HWND registerWindow(const WindowEntry& entry);
void setWindowWidget(HWND handle, QWidget* widget);
void unregisterWindow(HWND handle);
// Null for a null, stale or unknown handle.
const WindowEntry* findWindow(HWND handle);
DialogWindow* findDialog(HWND handle);  // only for a dialog's own handle

}  // namespace platform::qt
