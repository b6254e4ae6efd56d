#include "ui/explain_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "engine/explain/explain_formula.h"
#include "engine/explain/step_text.h"
#include "plot/function_registry.h"
#include "ui/equals_text.h"
#include "ui/resource.h"
#include "ui/selected_function.h"

namespace {

// What the window shows: a heading of two lines, the formula and the x, and the steps, a line
// each.
struct ExplainWindowText {
    std::string formula;
    std::string x;
    std::vector<std::string> lines;
};

std::string whole(const char* text) {
    return explain::shownText(text, 0, static_cast<std::int32_t>(std::strlen(text)));
}

// The steps, then the value as «Равно» would write it, which the last steps lead to.
std::vector<std::string> stepLines(const ExprText& formula, const char* xText) {
    std::vector<std::string> lines;
    const explain::Explained explained = explain::explainFormula(
        formula, xText, [&lines](const std::string& line) { lines.push_back(line); }, SHOWN_STEPS);
    if (explained.cut) {
        lines.push_back(cp1251(u8"… дальше шагов слишком много: показаны первые ").c_str() +
                        std::to_string(SHOWN_STEPS));
    }
    // «Равно»'s own answer, so that the last line is it also when the steps were cut short.
    lines.push_back(cp1251(u8"Итог, как у «Равно»: ").c_str() + equalsTextAt(formula, xText));
    return lines;
}

// The list's entries, and how far it scrolls sideways: as far as its longest line, each
// character of the fixed-pitch face one base unit (4 dialog units) wide.
void fillSteps(HWND window, const std::vector<std::string>& lines) {
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        SendDlgItemMessageA(window, IDC_EXPLAIN_STEPS, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(line.c_str()));
        longest = std::max(longest, line.size());
    }
    RECT extent{0, 0, static_cast<LONG>(std::min<std::size_t>(longest, 4000) * 4 + 8), 0};
    MapDialogRect(window, &extent);
    SendDlgItemMessageA(window, IDC_EXPLAIN_STEPS, LB_SETHORIZONTALEXTENT,
                        static_cast<WPARAM>(extent.right), 0);
}

INT_PTR CALLBACK ExplainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* text = reinterpret_cast<const ExplainWindowText*>(lParam);
            SetDlgItemTextA(window, IDC_EXPLAIN_TITLE, text->formula.c_str());
            SetDlgItemTextA(window, IDC_EXPLAIN_X, text->x.c_str());
            fillSteps(window, text->lines);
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
    text.formula = "F(x)=" + whole(formula.chars);
    text.x = "X=" + whole(xText);
    text.lines = stepLines(formula, xText);
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(IDD_EXPLAIN), dialog,
                    ExplainDialogProc, reinterpret_cast<LPARAM>(&text));
}
