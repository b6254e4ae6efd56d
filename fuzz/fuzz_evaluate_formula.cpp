// The engine on any bytes: the input is an x text, a newline, and a formula. The formula also
// goes raw into the flat evaluation and the bracket reduction, which see unsubstituted text only
// through this door and vertlan-eval's batch stages. The evaluation entry must stay within the
// time limit. Its second run, with plans and one more speed layer (chosen by the input) switched
// off for the comparison, and the raw stages are watched for crashes and sanitizer reports, and
// their slow inputs are noted, not failed: on texts that the entry never hands them (brackets
// that do not balance, with long chains of skipped names) the raw stages can take far longer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "engine/evaluate_formula.h"
#include "engine/fast/bracket_reduction.h"
#include "engine/fast/engine_layers.h"
#include "engine/fast/flat_evaluation.h"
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

    // A compiled formula must give exactly what its text evaluation gives, and a layer switched
    // off changes nothing but the time.
    const EngineLayerSwitch& layer =
        ENGINE_LAYER_SWITCHES[std::hash<std::string_view>{}(std::string_view(input)) %
                              ENGINE_LAYER_COUNT];
    g_engineLayers.plans = false;
    g_engineLayers.*layer.on = false;
    resetErrorState();
    const double textValue = evaluateFormula(formula);
    g_engineLayers = EngineLayers{};
    require(std::memcmp(&value, &textValue, sizeof value) == 0, "layer off gives another value");
    require(g_pointFailed == flag, "layer off gives another point flag");
    require(errors == g_errorText, "layer off gives other messages");

    resetErrorState();
    ExprText flat = formula;
    const double flatValue = evaluateFlat(flat);
    require(terminatedWithin(flat.chars, sizeof flat.chars), "flat text unterminated");
    requireSoundErrorState();
    const unsigned char flatFlag = g_pointFailed;
    const std::string flatErrors = g_errorText;

    g_engineLayers.*layer.on = false;
    resetErrorState();
    ExprText flatOff = formula;
    const double flatOffValue = evaluateFlat(flatOff);
    g_engineLayers = EngineLayers{};
    require(std::memcmp(&flatValue, &flatOffValue, sizeof flatValue) == 0,
            "layer off gives another flat value");
    require(g_pointFailed == flatFlag, "layer off gives another flat point flag");
    require(std::strcmp(flat.chars, flatOff.chars) == 0, "layer off gives another flat text");
    require(flatErrors == g_errorText, "layer off gives other flat messages");

    resetErrorState();
    ExprText brackets = formula;
    reduceBrackets(brackets);
    require(terminatedWithin(brackets.chars, sizeof brackets.chars), "reduced text unterminated");
    requireSoundErrorState();
    return 0;
}
