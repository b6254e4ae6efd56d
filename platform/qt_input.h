// What the platform keeps about input between messages: the window that has captured the
// mouse, the keys and buttons held when the message being handled was made, and the message
// filter hooks of the dialogs' loops.
#pragma once

#include <QKeyEvent>

#include "platform/win32.h"

namespace platform::qt {

struct InputState {
    HWND capture = nullptr;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButtons buttons;
};

InputState& inputState();
// The virtual-key code of a key, 0 for one the platform has no code for.
int virtualKey(const QKeyEvent& event);
// Runs the message filter hooks on `message`; true when one of them kept it.
bool runMessageFilters(MSG& message);
// A modal box or a menu takes the mouse: the window that had captured it is told so.
void releaseCaptureForModal();

}  // namespace platform::qt
