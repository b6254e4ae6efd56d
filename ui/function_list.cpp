/*
 * Mirrors the registry in the list box and keeps the two toggle captions in step with the selected
 * function's curves. An append adds the text, selects an entry and then refreshes both captions
 * from the registry, so the registry must already hold that entry.
 */
#include "ui/function_list.h"

#include "engine/cp1251_literal.h"
#include "plot/function_registry.h"
#include "ui/resource.h"

void syncFunctionList(HWND dialog, int listId, const char* text, std::int32_t listMode) {
    if (listMode == LIST_CLEAR) {
        SendDlgItemMessageA(dialog, listId, LB_RESETCONTENT, 0, 0);
        return;
    }
    // The list is unsorted, so the position LB_ADDSTRING reports is the last one.
    LRESULT position =
        SendDlgItemMessageA(dialog, listId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    if (listMode == LIST_APPEND_SELECT_FIRST) position = 0;
    // LB_SETCURSEL sent from code raises no LBN_SELCHANGE, so the captions are refreshed directly
    // afterwards.
    SendDlgItemMessageA(dialog, listId, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    updateToggleCaptions(dialog, static_cast<std::int32_t>(position));
}

void updateToggleCaptions(HWND dialog, std::int32_t index) {
    setToggleCaption(dialog, CURVE_FUNCTION, g_registry.functionCurves[index].visible);
    setToggleCaption(dialog, CURVE_DERIVATIVE, g_registry.derivativeCurves[index].visible);
}

void setToggleCaption(HWND dialog, std::int32_t mode, bool visible) {
    // The captions name what a click will do, not the present state: a visible curve gets the
    // remove text.
    static constexpr auto kHideFunction = cp1251(u8"Удалить график");
    static constexpr auto kShowFunction = cp1251(u8"Построить график");
    static constexpr auto kHideDerivative = cp1251(u8"Удалить график производной");
    static constexpr auto kShowDerivative = cp1251(u8"Построить график производной");
    if (mode == CURVE_DERIVATIVE) {
        SetDlgItemTextA(dialog, IDC_DERIVATIVE_TOGGLE,
                        visible ? kHideDerivative.c_str() : kShowDerivative.c_str());
    } else {
        SetDlgItemTextA(dialog, IDC_PLOT_TOGGLE,
                        visible ? kHideFunction.c_str() : kShowFunction.c_str());
    }
}
