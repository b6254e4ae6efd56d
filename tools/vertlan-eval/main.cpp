// vertlan-eval: the formula engine from the command line, evaluating as the value calculator does.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "platform/text_codec.h"
#include "tools/vertlan-eval/batch_session.h"

namespace {

constexpr const char* USAGE = "usage: vertlan-eval [--x TEXT] FORMULA | vertlan-eval --batch\n";

void copyText(const std::string& text, char (&buffer)[1024]) {
    const std::size_t length = std::min(text.size(), sizeof buffer - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

int evaluateOnce(const char* xText, const char* formulaText) {
    copyText(platform::utf8ToCp1251(xText), g_varValueText);
    const ExprText formula = makeExprText(platform::utf8ToCp1251(formulaText).c_str());
    g_pointFailed = 0;
    const double value = evaluateFormula(formula);
    const bool failed = g_pointFailed != 0 || g_errorText[0] != '\0';
    g_pointFailed = 0;
    std::fputs(platform::cp1251ToUtf8(g_errorText).c_str(), stderr);
    if (failed) {
        std::puts(platform::cp1251ToUtf8(cp1251(u8"Ошибка").c_str()).c_str());
        return 1;
    }
    std::printf("%f\n", value);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    initTables();
    std::strcpy(g_varName, "x");
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--batch") return runBatch(stdin, stdout);
    if (argc == 2 && first != "--x") return evaluateOnce("0", argv[1]);
    if (argc == 4 && first == "--x") return evaluateOnce(argv[2], argv[3]);
    std::fputs(USAGE, stderr);
    return 2;
}
