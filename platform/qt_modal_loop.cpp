#include "platform/qt_modal_loop.h"

#include <QApplication>
#include <charconv>
#include <cstring>
#include <memory>

#include "platform/qt_handles.h"
#include "platform/qt_window_host.h"
#include "platform/rc/resource_table.h"
#include "platform/test_seams.h"

namespace platform {

namespace {

ModalDialogHook& modalDialogHook() {
    static ModalDialogHook hook;
    return hook;
}

}  // namespace

void setModalDialogHook(ModalDialogHook hook) {
    modalDialogHook() = std::move(hook);
}

}  // namespace platform

namespace platform::qt {

namespace {

bool templateId(LPCSTR name, int& id) {
    if (IS_INTRESOURCE(name)) {
        id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
        return true;
    }
    // "#101" names the template 101; the program's templates have no names of their own.
    if (name[0] != '#') return false;
    const char* end = name + std::strlen(name);
    auto [rest, error] = std::from_chars(name + 1, end, id);
    return error == std::errc() && rest == end;
}

}  // namespace

DialogWindow* createDialog(LPCSTR name, DLGPROC proc, LPARAM initParam, HWND owner) {
    int id = 0;
    if (!templateId(name, id)) return nullptr;
    const rc::DialogResource* resource = rc::findDialogResource(id);
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (resource == nullptr || app == nullptr) return nullptr;
    // Closing a message box must not end the program: only EndDialog ends anything.
    app->setQuitOnLastWindowClosed(false);
    installWindowHost();
    return new DialogWindow(*resource, proc, initParam, findDialog(owner));
}

}  // namespace platform::qt

// The owner takes no input until the dialog ends, as with the platform's modal dialogs.
INT_PTR WINAPI DialogBoxParamA(HINSTANCE, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    // Without a procedure nothing could ever call EndDialog: the loop would never end.
    if (lpDialogFunc == nullptr) return -1;
    std::unique_ptr<platform::qt::DialogWindow> dialog(
        platform::qt::createDialog(lpTemplateName, lpDialogFunc, dwInitParam, hWndParent));
    if (!dialog) return -1;
    dialog->start();
    if (!dialog->ended() && platform::modalDialogHook())
        platform::modalDialogHook()(dialog->handle());
    dialog->runModalLoop();
    return dialog->result();
}
