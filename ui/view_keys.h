// The keys of the plot's view, whichever control has the focus: Ctrl+Plus and Ctrl+Minus zoom
// in and out about the plot's centre, Ctrl+0 goes back to -10..10 on both axes, Ctrl+arrows
// pan by a tenth of the span (at least 1) except in the fields and the function list, where
// they keep their own meaning.
#pragma once

#include "platform/win32.h"

void startViewKeys(HWND dialog);
void endViewKeys();
