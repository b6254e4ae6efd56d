// The dialog's commands, one per button or list, run from WM_COMMAND with the dialog handle.
#pragma once

#include <cstdint>

#include "platform/win32.h"

// "Только добавить функцию" (plotted false) and "Добавить функцию и построить график".
void addFunctionCommand(HWND dialog, bool plotted);
// Any notification of the function list.
void selectFunctionCommand(HWND dialog);
// Shows or hides the selected function's curve (CURVE_FUNCTION) or derivative curve.
void toggleCurveCommand(HWND dialog, std::int32_t mode);
// "Удалить функцию".
void deleteFunctionCommand(HWND dialog);
// "Построить таблицу".
void applyBoundsCommand(HWND dialog);
// "Равно".
void valueCommand(HWND dialog);
