// Message boxes: modal, owned by the dialog, one OK button; or answered by a test's hook.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "engine/cp1251_literal.h"
#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"
#include "platform/win32.h"

namespace platform {

namespace {

MessageBoxHook& hook() {
    static MessageBoxHook h;
    return h;
}

}  // namespace

void setMessageBoxHook(MessageBoxHook h) {
    hook() = std::move(h);
}

}  // namespace platform

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    using namespace platform::qt;
    if (platform::hook()) {
        platform::RecordedMessageBox box;
        box.owner = hWnd;
        box.text = lpText != nullptr ? lpText : "";
        box.caption = lpCaption != nullptr ? lpCaption : "";
        box.captionWasNull = lpCaption == nullptr;
        box.type = uType;
        return platform::hook()(box);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 0;
    // The box belongs to the dialog that holds the window named, so that dialog takes no input
    // while it is open.
    QWidget* owner = nullptr;
    if (const WindowEntry* e = findWindow(hWnd)) owner = e->dialog;
    // The Russian platform's default caption.
    static const QString defaultCaption = fromCp1251(cp1251(u8"Ошибка").c_str());
    QMessageBox box(owner);
    box.setWindowTitle(lpCaption != nullptr ? fromCp1251(lpCaption) : defaultCaption);
    box.setTextFormat(Qt::PlainText);
    box.setText(fromCp1251(lpText));
    // The program asks only for MB_OK boxes; every box has the one OK button.
    box.setStandardButtons(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}
