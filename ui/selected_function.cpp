/*
 * Turns the list box's current selection into a registry index, relying on both keeping the same
 * order.
 */
#include "ui/selected_function.h"

#include "engine/cp1251_literal.h"
#include "plot/function_registry.h"
#include "ui/resource.h"

std::int32_t selectedFunction(HWND dialog) {
    LRESULT position = SendDlgItemMessageA(dialog, IDC_FUNCTION_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives LB_ERR, which is -1, when nothing is selected.
    if (position < 0 || position >= g_registry.count) return -1;
    return static_cast<std::int32_t>(position);
}

std::int32_t selectedFunctionOrWarn(HWND dialog) {
    std::int32_t index = selectedFunction(dialog);
    if (index < 0) MessageBoxA(dialog, cp1251(u8"Выберите функцию").c_str(), nullptr, MB_OK);
    return index;
}
