// Where a control draws its text, in the widget's own coordinates: what painting and the
// checks on what a control shows both go by.
#pragma once

#include <QRect>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace platform::qt {

// The part of an edit field that shows its text and clips it: inside the frame and the text
// margins, as the line edit lays it out.
QRect editTextArea(const QLineEdit& edit);
// A line edit keeps this many pixels free on each side of its text area.
constexpr int EDIT_TEXT_INSET = 2;

// The area a multi-line push button wraps its caption in, before a press shifts it.
QRect wrappedCaptionArea(const QPushButton& button);

// The most a group box's caption may take: one line on the box's top edge, from a little right
// of its left side to its right side. The caption's text starts GROUP_CAPTION_INSET pixels into
// it and leaves as much blank after it, where the etched line stops.
QRect groupCaptionSpace(const QGroupBox& box);
constexpr int GROUP_CAPTION_INSET = 2;

}  // namespace platform::qt
