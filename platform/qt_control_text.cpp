#include "platform/qt_control_text.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt_handles.h"

namespace platform::qt {

QString controlText(const Control& c) {
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(c.widget)) return box->title();
    if (auto* label = qobject_cast<QLabel*>(c.widget)) return label->text();
    return c.windowText;
}

void setControlText(Control& c, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
        edit->setText(text);
        // The platform's edit shows a text the program sets from its first character, with
        // the caret before it; a line edit would leave the caret, and its view, at the end.
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(c.widget)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(c.widget)) {
        box->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(c.widget)) {
        label->setText(text);
    } else {
        c.windowText = text;
    }
}

Control* findControl(HWND dialog, int id) {
    DialogWindow* d = findDialog(dialog);
    return d != nullptr ? d->control(id) : nullptr;
}

}  // namespace platform::qt
