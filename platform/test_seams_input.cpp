// Driving a dialog's controls as a user does, through the real widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "platform/qt_control_text.h"
#include "platform/qt_handles.h"
#include "platform/qt_list_box.h"
#include "platform/qt_screen_pixels.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"

namespace platform {

namespace {

// Types each character as its own key press carrying the text, as a keyboard layout
// delivers letters QTest's own helpers cannot name.
void typeCharacters(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString one(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

void replaceText(HWND dialog, int controlId, const QString& text) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* edit = c != nullptr ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
    if (edit == nullptr || !edit->isEnabled()) return;
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        typeCharacters(edit, text);
    }
}

// Through the dialog's window, as the window system delivers a click: a modal message box
// then keeps it from the dialog.
void clickAt(QWidget* widget, QPoint position) {
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr) return;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, position));
}

}  // namespace

void clickButton(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* button = c != nullptr ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (button != nullptr) clickAt(button, button->rect().center());
}

void typeText(HWND dialog, int controlId, const std::string& cp1251Text) {
    replaceText(dialog, controlId, qt::fromCp1251(cp1251Text));
}

void typeTextUtf8(HWND dialog, int controlId, const std::string& utf8Text) {
    replaceText(dialog, controlId, QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size())));
}

void selectListEntry(HWND dialog, int controlId, int position) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    if (list == nullptr || position < 0 || position >= list->count()) return;
    QListWidgetItem* item = list->item(position);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

void clickListBelowEntries(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    if (list == nullptr) return;
    QWidget* area = list->viewport();
    const int top =
        list->count() > 0 ? list->visualItemRect(list->item(list->count() - 1)).bottom() + 1 : 0;
    if (top >= area->height()) return;
    clickAt(area, QPoint(area->width() / 2, (top + area->height()) / 2));
}

void pressKey(HWND dialog, int qtKey) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr) return;
    QWidget* target = d->focusWidget() != nullptr ? d->focusWidget() : d;
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
}

void pressKeyWith(HWND dialog, int qtKey, int qtModifiers) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr) return;
    QWidget* target = d->focusWidget() != nullptr ? d->focusWidget() : d;
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey),
                    static_cast<Qt::KeyboardModifiers>(qtModifiers));
}

void rightClick(HWND dialog, int controlId, int x, int y) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr) return;
    QWidget* area = d;
    if (controlId != 0) {
        qt::Control* c = qt::findControl(dialog, controlId);
        if (c == nullptr) return;
        area = c->widget;
    }
    QWindow* window = d->windowHandle();
    if (window == nullptr) return;
    const QPoint at = qt::fromScreenPixels(area, QPoint(x, y));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, area->mapTo(d, at));
}

void requestClose(HWND dialog) {
    if (qt::DialogWindow* d = qt::findDialog(dialog)) d->close();
}

void processEvents() {
    QApplication::processEvents();
}

}  // namespace platform
