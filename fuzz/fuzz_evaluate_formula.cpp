// The engine on any bytes: the input is an x text, a newline, and a formula. The formula also
// goes raw into the flat evaluation and the bracket reduction, which see unsubstituted text only
// through this door and vertlan-eval's batch stages. Each of the three stages must stay within
// the time limit. A second run of the entry, with plans and one more speed layer (chosen by the
// input) switched off, and of the flat stage with that layer off (texts of up to 512 bytes),
// must give the same outcome; those runs are only noted when slow, as an engine without one of
// its layers may take far longer on the texts that layer is for. At every stage the literal
// engine must give the same value bits, flag, text and messages as the fast one, wherever it
// finishes within its work limit (on the longest adversarial texts it needs minutes).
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
#include "engine/fast/engine_layers.h"
#include "engine/literal/literal_engine.h"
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

enum Stage { FORMULA, FLAT, BRACKETS };

// Everything one stage leaves behind.
struct Outcome {
    double value;
    unsigned char flag;
    std::string text;
    std::string errors;
};

Outcome outcomeOf(const ExprText& formula, Stage stage) {
    resetErrorState();
    ExprText text = formula;
    // Through the entries the batch protocol calls, which run the engine g_engineChoice names.
    const double value = stage == FORMULA ? evaluateFormula(text)
                         : stage == FLAT  ? evaluateFlatStage(text)
                                          : reduceBracketsStage(text);
    require(terminatedWithin(text.chars, sizeof text.chars), "stage text unterminated");
    requireSoundErrorState();
    return {value, g_pointFailed, text.chars, g_errorText};
}

Outcome stageOutcome(const std::uint8_t* data, std::size_t size, const ExprText& formula,
                     Stage stage) {
    const SlowInputGuard guard(data, size);
    return outcomeOf(formula, stage);
}

void requireSameOutcome(const Outcome& want, const Outcome& got, const char* what) {
    if (std::memcmp(&want.value, &got.value, sizeof want.value) == 0 && want.flag == got.flag &&
        want.errors == got.errors && (want.text == got.text)) {
        return;
    }
    std::fprintf(stderr, "%s: ", what);
    require(false, "another outcome");
}

// Some 3 ms of the literal engine on the longest texts in a release build; every short formula
// finishes well within it.
constexpr long long LITERAL_WORK_LIMIT = 10000;

void requireLiteralAgrees(const Outcome& fast, const ExprText& formula, Stage stage,
                          const char* what) {
    g_engineChoice = ENGINE_LITERAL;
    literal::setWorkLimit(LITERAL_WORK_LIMIT);
    const Outcome literal = outcomeOf(formula, stage);
    const bool finished = !literal::workLimitReached();
    literal::setWorkLimit(-1);
    g_engineChoice = ENGINE_FAST;
    if (finished) requireSameOutcome(fast, literal, what);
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

    // Every stage, as the batch protocol calls it, within the time limit.
    const Outcome entry = stageOutcome(data, size, formula, FORMULA);
    const Outcome flat = stageOutcome(data, size, formula, FLAT);
    const Outcome brackets = stageOutcome(data, size, formula, BRACKETS);

    // The literal engine is bounded by its work limit, not watched for speed.
    requireLiteralAgrees(entry, formula, FORMULA, "literal entry");
    requireLiteralAgrees(flat, formula, FLAT, "literal flat stage");
    requireLiteralAgrees(brackets, formula, BRACKETS, "literal bracket stage");

    // A compiled formula must give exactly what its text evaluation gives, and a layer switched
    // off changes nothing but the time; without a layer a stage may take far longer.
    const SlowInputGuard noted(data, size, SlowInputGuard::IS_NOTED);
    const EngineLayerSwitch& layer =
        ENGINE_LAYER_SWITCHES[std::hash<std::string_view>{}(std::string_view(input)) %
                              ENGINE_LAYER_COUNT];
    g_engineLayers.plans = false;
    g_engineLayers.*layer.on = false;
    requireSameOutcome(entry, outcomeOf(formula, FORMULA), "entry with a layer off");
    g_engineLayers.plans = true;
    // On long raw texts a layer off can cost a second an input: only shorter ones are compared.
    constexpr std::size_t kLongestFlatCompared = 512;
    if (formulaText.size() <= kLongestFlatCompared) {
        requireSameOutcome(flat, outcomeOf(formula, FLAT), "flat stage with a layer off");
    }
    g_engineLayers = EngineLayers{};
    return 0;
}
