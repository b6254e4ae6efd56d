// Message boxes: modal, owned by the dialog, one OK button; or answered by a test's hook.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>

#include "engine/cp1251_literal.h"
#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_input.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"
#include "platform/win32.h"

namespace platform {

namespace {

MessageBoxHook& hook() {
    static MessageBoxHook h;
    return h;
}

// Keyboard, mouse and other input to a dialog and its controls is dropped while this lives,
// as the platform's dialog manager disables a box's owner; painting goes on.
class OwnerInputHeld : public QObject {
  public:
    explicit OwnerInputHeld(qt::DialogWindow* dialog) : dialog_(dialog) {
        dialog_->boxOpened();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~OwnerInputHeld() override {
        QCoreApplication::instance()->removeEventFilter(this);
        dialog_->boxClosed();
    }
    OwnerInputHeld(const OwnerInputHeld&) = delete;
    OwnerInputHeld& operator=(const OwnerInputHeld&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isInput(event->type())) return false;
        if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == dialog_;
        auto* window = qobject_cast<QWindow*>(watched);
        return window != nullptr && window == dialog_->windowHandle();
    }

  private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::HoverEnter:
            case QEvent::HoverMove:
            case QEvent::Enter:
                return true;
            default:
                return false;
        }
    }

    qt::DialogWindow* dialog_;
};

}  // namespace

void setMessageBoxHook(MessageBoxHook h) {
    hook() = std::move(h);
}

}  // namespace platform

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    using namespace platform::qt;
    // The box takes the mouse, as the platform's does, also when a test answers it.
    releaseCaptureForModal();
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
    DialogWindow* owner = nullptr;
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
    if (owner == nullptr) {
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        return IDOK;
    }
    // Qt's own modality would drop the window system's requests to close the blocked dialog;
    // the platform keeps such a request for after the box. So the box is modal by hand: the
    // dialog's input is held off while the box's own loop runs.
    const platform::OwnerInputHeld held(owner);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.setWindowModality(Qt::NonModal);
    box.show();
    // The keyboard goes to the box, as Qt gives it to a modal window.
    box.activateWindow();
    loop.exec(QEventLoop::DialogExec);
    return IDOK;
}
