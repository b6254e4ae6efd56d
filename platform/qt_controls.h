// The widget for each control of a template, wired to report to its dialog.
#pragma once

#include "platform/qt_dialog.h"

namespace platform::qt {

// Creates the control's widget as a child of `dialog` at its template position and connects
// its notifications; fills `control.widget` (and `plotFrame` for a black frame).
void createControlWidget(DialogWindow& dialog, const rc::ControlResource& resource,
                         Control& control);

// The font the dialog's controls use: a sans face with Cyrillic letters, metrically like the
// template's, whose average letter is no wider than the template font's base unit, so texts
// fit where the template put them; for a template in a fixed-pitch face, a fixed-pitch one.
QFont dialogFont(int pointSize, int weight, bool italic, bool fixedPitch = false);
// Whether a template's face name is one of the platform's fixed-pitch faces.
bool isFixedPitchFace(const char* face);

}  // namespace platform::qt
