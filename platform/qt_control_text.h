// The window text of a control, whatever widget shows it.
#pragma once

#include <QString>

#include "platform/qt_dialog.h"

namespace platform::qt {

// A multi-line edit's text holds its line breaks as CR LF, as the platform's edit gives them.
QString controlText(const Control& control);
void setControlText(Control& control, const QString& text);
// A multi-line edit's text with its CR LF line breaks as the widget's LF.
QString multiLineText(QString text);

// The control `id` of the dialog `dialog`; null for an unknown dialog or id.
Control* findControl(HWND dialog, int id);

}  // namespace platform::qt
