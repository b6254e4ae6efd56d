#include "ui/equals_text.h"

#include <cstdio>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"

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
