// The window text of a control, whatever widget shows it.
#pragma once

#include <QString>

#include "platform/qt_dialog.h"

namespace platform::qt {

QString controlText(const Control& control);
void setControlText(Control& control, const QString& text);

// The control `id` of the dialog `dialog`; null for an unknown dialog or id.
Control* findControl(HWND dialog, int id);

}  // namespace platform::qt
