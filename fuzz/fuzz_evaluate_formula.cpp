// The engine on any bytes: the input is an x text, a newline, and a formula. The formula also
// goes raw into the flat evaluation and the bracket reduction, which see unsubstituted text only
// through this door.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/bracket_reduction.h"
#include "engine/evaluate_formula.h"
#include "engine/flat_evaluation.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "fuzz/slow_input_guard.h"

namespace {

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

bool terminatedWithin(const char* buffer, std::size_t size) {
    return std::memchr(buffer, '\0', size) != nullptr;
}

void resetErrorState() {
    g_errorText[0] = '\0';
    g_pointFailed = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    initTables();
    std::strcpy(g_varName, "x");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string xText = newline == std::string::npos ? "" : input.substr(0, newline);
    const std::string formulaText =
        newline == std::string::npos ? input : input.substr(newline + 1);

    const std::size_t xLength = std::min(xText.size(), sizeof g_varValueText - 1);
    std::memcpy(g_varValueText, xText.data(), xLength);
    g_varValueText[xLength] = '\0';
    const ExprText formula = makeExprText(formulaText.c_str());

    SlowInputGuard guard;
    resetErrorState();
    const ExprText before = formula;
    evaluateFormula(formula);
    require(std::memcmp(before.chars, formula.chars, sizeof formula.chars) == 0,
            "evaluateFormula changed the caller's text");
    require(terminatedWithin(g_errorText, sizeof g_errorText), "error text unterminated");

    resetErrorState();
    ExprText flat = formula;
    evaluateFlat(flat);
    require(terminatedWithin(flat.chars, sizeof flat.chars), "flat text unterminated");
    require(terminatedWithin(g_errorText, sizeof g_errorText), "error text unterminated");

    resetErrorState();
    ExprText brackets = formula;
    reduceBrackets(brackets);
    require(terminatedWithin(brackets.chars, sizeof brackets.chars), "reduced text unterminated");
    require(terminatedWithin(g_errorText, sizeof g_errorText), "error text unterminated");
    return 0;
}
