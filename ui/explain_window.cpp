#include "ui/explain_window.h"

#include <cstring>
#include <string>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/explain/explain_formula.h"
#include "engine/explain/step_text.h"
#include "engine/name_substitution.h"
#include "plot/function_registry.h"
#include "ui/equals_text.h"
#include "ui/resource.h"
#include "ui/selected_function.h"

namespace {

// What the window shows: a heading with the formula and x, and the steps, a line each.
struct ExplainWindowText {
    std::string heading;
    std::string steps;
};

std::string whole(const char* text) {
    return explain::shownText(text, 0, static_cast<std::int32_t>(std::strlen(text)));
}

// The steps as the multi-line edit takes them (CR LF between lines), then the value as «Равно»
// would write it, which the last steps lead to.
std::string stepsText(const ExprText& formula, const char* xText) {
    std::string text;
    const explain::Explained explained = explain::explainFormula(
        formula, xText,
        [&text](const std::string& line) {
            text += line;
            text += "\r\n";
        },
        SHOWN_STEPS);
    if (explained.cut) {
        text += cp1251(u8"… дальше шагов слишком много: показаны первые ").c_str();
        text += std::to_string(SHOWN_STEPS) + "\r\n";
    }
    // «Равно»'s own evaluation, kept from changing anything, so that the last line is its
    // answer also when the steps were cut short.
    const explain::KeptEngineState kept;
    std::strcpy(g_varValueText, xText);
    g_pointFailed = 0;
    const double value = evaluateFormula(formula);
    text += cp1251(u8"Итог, как у «Равно»: ").c_str() + equalsText(value);
    return text;
}

INT_PTR CALLBACK ExplainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* text = reinterpret_cast<const ExplainWindowText*>(lParam);
            SetDlgItemTextA(window, IDC_EXPLAIN_TITLE, text->heading.c_str());
            SetDlgItemTextA(window, IDC_EXPLAIN_STEPS, text->steps.c_str());
            return TRUE;  // the focus on the first control, «Закрыть»
        }
        case WM_COMMAND:
            // «Закрыть», Escape (IDCANCEL), Enter (IDOK) and the title bar's close.
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) EndDialog(window, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void explainCommand(HWND dialog) {
    const std::int32_t index = selectedFunctionOrWarn(dialog);
    if (index < 0) return;
    char xText[X_FIELD_CAPACITY];
    GetDlgItemTextA(dialog, IDC_X_VALUE, xText, X_FIELD_CAPACITY);
    const ExprText& formula = g_registry.texts[index];
    ExplainWindowText text;
    text.heading = "F(x)=" + whole(formula.chars) + "    X=" + whole(xText);
    text.steps = stepsText(formula, xText);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_EXPLAIN), dialog,
                    ExplainDialogProc, reinterpret_cast<LPARAM>(&text));
}
