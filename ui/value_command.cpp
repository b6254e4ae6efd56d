#include <cstdio>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "ui/commands.h"
#include "ui/resource.h"
#include "ui/selected_function.h"

namespace {

constexpr int X_FIELD_CAPACITY = 10;  // nine characters and the terminator
// "%f" of the largest double: 309 digits, sign, point and six decimals.
constexpr int VALUE_TEXT_SIZE = 400;

}  // namespace

void valueCommand(HWND dialog) {
    std::int32_t index = selectedFunctionOrWarn(dialog);
    if (index < 0) return;
    char xText[X_FIELD_CAPACITY];
    GetDlgItemTextA(dialog, IDC_X_VALUE, xText, X_FIELD_CAPACITY);
    // Taken as text: the field may hold a short formula, put in place of x in brackets.
    std::strcpy(g_varValueText, xText);
    double value = evaluateFormula(g_registry.texts[index]);
    // A message (unbalanced brackets, a wrong argument count) makes the number meaningless too.
    if (!g_pointFailed && g_errorText[0] == '\0') {
        char valueText[VALUE_TEXT_SIZE];
        std::snprintf(valueText, sizeof valueText, "%f", value);
        SetDlgItemTextA(dialog, IDC_F_VALUE, valueText);
    } else {
        SetDlgItemTextA(dialog, IDC_F_VALUE, cp1251(u8"Ошибка").c_str());
    }
    g_pointFailed = 0;
}
