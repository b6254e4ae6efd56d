#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "ui/commands.h"
#include "ui/equals_text.h"
#include "ui/resource.h"
#include "ui/selected_function.h"

void valueCommand(HWND dialog) {
    std::int32_t index = selectedFunctionOrWarn(dialog);
    if (index < 0) return;
    char xText[X_FIELD_CAPACITY];
    GetDlgItemTextA(dialog, IDC_X_VALUE, xText, X_FIELD_CAPACITY);
    // Taken as text: the field may hold a short formula, put in place of x in brackets.
    std::strcpy(g_varValueText, xText);
    const double value = evaluateFormula(g_registry.texts[index]);
    SetDlgItemTextA(dialog, IDC_F_VALUE, equalsText(value).c_str());
    g_pointFailed = 0;
}
