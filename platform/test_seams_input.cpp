// Driving a dialog's controls as a user does, through the real widgets.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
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
        // A character beyond U+FFFF is two UTF-16 units, and both must go in one key event, since
        // half a pair is no character. For U+1F600 at index 0, units 0 and 1 are joined here and
        // the loop goes on at 2. A lone high surrogate at the end is sent as it is.
        if (text[i].isHighSurrogate() && i + 1 < text.size()) one += text[++i];
        // The key code names no key: the edit inserts the text the event carries.
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

void replaceText(HWND dialog, int controlId, const QString& text) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* edit = c != nullptr ? qobject_cast<QLineEdit*>(c->widget) : nullptr;
    // Nothing happens for an unknown id, a control that is no line edit, or a disabled one, into
    // which a user could not type.
    if (edit == nullptr || !edit->isEnabled()) return;
    edit->setFocus(Qt::MouseFocusReason);
    // Selecting everything first makes the first typed character replace the old text; without it
    // the new text would go in at the caret.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty text sends no character that could replace the selection, so Delete has to remove
    // it.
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
    // A widget has no window handle until its native window is made, and then there is nothing to
    // deliver a click to.
    if (window == nullptr) return;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, position));
}

// The dialog's window and the place in it of (x, y) pixels of the control (0: the dialog).
bool placeInDialog(HWND dialog, int controlId, int x, int y, QWindow*& window, QPoint& at) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr || d->windowHandle() == nullptr) return false;
    QWidget* area = d;
    if (controlId != 0) {
        qt::Control* c = qt::findControl(dialog, controlId);
        if (c == nullptr) return false;
        area = c->widget;
    }
    window = d->windowHandle();
    // The pixels are turned into Qt's logical units before mapping, because mapTo works in those.
    // `window` and `at` are set only when the result is true.
    at = area->mapTo(d, qt::fromScreenPixels(area, QPoint(x, y)));
    return true;
}

// The left button's actions and the pointer's moves through the dialog's window.
enum class MouseAction { Move, Press, Release };

void mouseAt(HWND dialog, int controlId, int x, int y, MouseAction action) {
    QWindow* window = nullptr;
    QPoint at;
    if (!placeInDialog(dialog, controlId, x, y, window, at)) return;
    switch (action) {
        case MouseAction::Move:
            QTest::mouseMove(window, at);
            break;
        case MouseAction::Press:
            // The button stays down until a Release, so moves sent between the two make a drag.
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
        case MouseAction::Release:
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
            break;
    }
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
    // Passing the size keeps any zero bytes inside the text, and invalid UTF-8 becomes U+FFFD.
    replaceText(dialog, controlId, QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size())));
}

void selectListEntry(HWND dialog, int controlId, int position) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    if (list == nullptr || position < 0 || position >= list->count()) return;
    QListWidgetItem* item = list->item(position);
    // Scrolling comes before the rectangle is read: visualItemRect is relative to the viewport,
    // and an entry scrolled out of view would give a place outside it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

void clickListBelowEntries(HWND dialog, int controlId) {
    qt::Control* c = qt::findControl(dialog, controlId);
    auto* list = c != nullptr ? dynamic_cast<qt::ListBox*>(c->widget) : nullptr;
    if (list == nullptr) return;
    QWidget* area = list->viewport();
    // The first free row below the last entry. QRect's bottom() is the last row inside, hence the
    // + 1: an entry at 40 and 20 high has bottom 59, so `top` is 60, and in an area 100 high the
    // click lands at 80. An empty list is free from 0.
    const int top =
        list->count() > 0 ? list->visualItemRect(list->item(list->count() - 1)).bottom() + 1 : 0;
    if (top >= area->height()) return;
    clickAt(area, QPoint(area->width() / 2, (top + area->height()) / 2));
}

void pressKey(HWND dialog, int qtKey) {
    qt::DialogWindow* d = qt::findDialog(dialog);
    if (d == nullptr) return;
    // The key goes to the child that has the dialog's focus, or to the dialog itself when none
    // has.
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
    QWindow* window = nullptr;
    QPoint at;
    if (placeInDialog(dialog, controlId, x, y, window, at))
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
}

void moveMouse(HWND dialog, int controlId, int x, int y) {
    mouseAt(dialog, controlId, x, y, MouseAction::Move);
}

void pressMouse(HWND dialog, int controlId, int x, int y) {
    mouseAt(dialog, controlId, x, y, MouseAction::Press);
}

void releaseMouse(HWND dialog, int controlId, int x, int y) {
    mouseAt(dialog, controlId, x, y, MouseAction::Release);
}

// To the widget under the place, or the first of its parents that takes the turn, as the
// window system's turns go.
void turnWheel(HWND dialog, int controlId, int x, int y, int turn, int qtModifiers) {
    QWindow* window = nullptr;
    QPoint at;
    if (!placeInDialog(dialog, controlId, x, y, window, at)) return;
    qt::DialogWindow* d = qt::findDialog(dialog);
    // childAt gives the deepest visible child at the place, or null over the dialog's bare
    // surface, where the dialog itself takes the turn.
    QWidget* target = d->childAt(at);
    if (target == nullptr) target = d;
    const QPointF local = target->mapFrom(d, at);
    // The event needs the place twice, relative to its receiver and on the screen. The turn goes
    // in as the vertical angle delta, with no pixel delta, as from a plain wheel.
    QWheelEvent event(local, d->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, turn), Qt::NoButton,
                      static_cast<Qt::KeyboardModifiers>(qtModifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void requestClose(HWND dialog) {
    // close() asks through a close event, so the dialog's own handling decides what follows.
    if (qt::DialogWindow* d = qt::findDialog(dialog)) d->close();
}

void processEvents() {
    // Handles what is pending and returns without waiting for more.
    QApplication::processEvents();
}

}  // namespace platform
