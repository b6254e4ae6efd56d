/*
 * Turns a computed value and the engine's global error state into the text to show.
 */
#include "ui/equals_text.h"

#include <cstdio>
#include <cstring>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/explain/explain_formula.h"
#include "engine/name_substitution.h"

namespace {

// "%f" of the largest double: 309 digits, sign, point and six decimals.
constexpr int VALUE_TEXT_SIZE = 400;

}  // namespace

std::string equalsText(double value) {
    if (g_pointFailed || g_errorText[0] != '\0') return cp1251(u8"Ошибка").c_str();
    char text[VALUE_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

std::string equalsTextAt(const ExprText& formula, const char* xText) {
    // Lives until the returned text is built, so equalsText sees this evaluation's errors before
    // the earlier state comes back.
    const explain::KeptEngineState kept;
    std::strncpy(g_varValueText, xText, sizeof g_varValueText - 1);
    // strncpy adds no terminator when the text fills the count.
    g_varValueText[sizeof g_varValueText - 1] = 0;
    g_pointFailed = 0;
    return equalsText(evaluateFormula(formula));
}
