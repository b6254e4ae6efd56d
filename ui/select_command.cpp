/*
 * Refreshes the toggle captions for the selected function and silently ignores notifications
 * without one.
 */
#include "ui/commands.h"
#include "ui/function_list.h"
#include "ui/selected_function.h"

void selectFunctionCommand(HWND dialog) {
    std::int32_t index = selectedFunction(dialog);
    if (index >= 0) updateToggleCaptions(dialog, index);
}
