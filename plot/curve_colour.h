// The colours of traced curves: the same pseudo-random sequence in every run.
#pragma once

#include "platform/win32.h"

// The colour of the next trace; every call advances the sequence.
COLORREF nextCurveColour();
