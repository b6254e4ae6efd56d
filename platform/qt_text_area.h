// Where a control draws its text, in the widget's own coordinates: what painting and the
// checks on what a control shows both go by.
#pragma once

#include <QRect>

class QLineEdit;

namespace platform::qt {

// The part of an edit field that shows its text and clips it: inside the frame and the text
// margins, as the line edit lays it out.
QRect editTextArea(const QLineEdit& edit);

}  // namespace platform::qt
