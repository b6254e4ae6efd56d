// «Как вычислено…»: how the selected function's value at the x of «X=» comes about, step by
// step, in a window that the dialog owns.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// Opens the window and returns when it is closed. Nothing else changes: the engine's state is
// put back as it was, and the fields, the selection and the plot are only read.
void explainCommand(HWND dialog);

// More steps than this are not shown (a formula can take millions); the window says so.
constexpr std::int64_t SHOWN_STEPS = 20000;
