// Dialogs opened for tests, without the modal loop.
#include "platform/qt_handles.h"
#include "platform/qt_modal_loop.h"
#include "platform/test_seams.h"

namespace platform {

// Starts a dialog and returns its handle rather than its result, so the caller can drive it, poll
// for its end and then delete it by that handle.
HWND openDialogForTest(int templateId, DLGPROC proc, LPARAM initParam) {
    qt::DialogWindow* dialog = qt::createDialog(MAKEINTRESOURCE(templateId), proc, initParam);
    if (dialog == nullptr) return nullptr;
    HWND handle = dialog->handle();
    dialog->start();
    return handle;
}

bool dialogEnded(HWND dialog, INT_PTR* result) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr || !d->ended()) return false;
    if (result != nullptr) *result = d->result();
    return true;
}

void destroyDialogForTest(HWND dialog) {
    // When findDialog gives null, the delete does nothing.
    delete qt::findDialog(dialog);
}

}  // namespace platform
