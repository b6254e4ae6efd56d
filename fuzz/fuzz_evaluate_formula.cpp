// The engine on any bytes: the input is an x text, a newline, and a formula. The formula also
// goes raw into the flat evaluation and the bracket reduction, which see unsubstituted text only
// through this door and vertlan-eval's batch stages. The evaluation entry must stay within the
// time limit. Its second run, with plans switched off for the comparison, and the raw stages
// are watched for crashes and sanitizer reports, and their slow inputs are noted, not failed:
// on texts that the entry never hands them (brackets that do not balance, with long chains of
// skipped names) the raw stages can take far longer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/evaluate_formula.h"
#include "engine/fast/bracket_reduction.h"
#include "engine/fast/flat_evaluation.h"
#include "engine/fast/formula_plan_cache.h"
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

void requireSoundErrorState() {
    require(terminatedWithin(g_errorText, sizeof g_errorText), "error text unterminated");
    require(g_pointFailed <= 1, "point flag neither 0 nor 1");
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

    double value = 0.0;
    {
        const SlowInputGuard guard(data, size);
        resetErrorState();
        value = evaluateFormula(formula);
        requireSoundErrorState();
    }
    const unsigned char flag = g_pointFailed;
    const std::string errors = g_errorText;

    const SlowInputGuard noted(data, size, SlowInputGuard::IS_NOTED);

    // A compiled formula must give exactly what its text evaluation gives.
    setFormulaPlansUsed(false);
    resetErrorState();
    const double textValue = evaluateFormula(formula);
    setFormulaPlansUsed(true);
    require(std::memcmp(&value, &textValue, sizeof value) == 0, "plan gives another value");
    require(g_pointFailed == flag, "plan gives another point flag");
    require(errors == g_errorText, "plan gives other messages");

    resetErrorState();
    ExprText flat = formula;
    evaluateFlat(flat);
    require(terminatedWithin(flat.chars, sizeof flat.chars), "flat text unterminated");
    requireSoundErrorState();

    resetErrorState();
    ExprText brackets = formula;
    reduceBrackets(brackets);
    require(terminatedWithin(brackets.chars, sizeof brackets.chars), "reduced text unterminated");
    requireSoundErrorState();
    return 0;
}
