// The function the list box selects, as a registry index.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// The selected position when it names a stored function, else -1.
std::int32_t selectedFunction(HWND dialog);
// The same, but when none is selected the user is told to choose one first.
std::int32_t selectedFunctionOrWarn(HWND dialog);
