// The engine on any bytes: the input is an x text, a newline, and a formula. The formula also
// goes raw into the flat evaluation and the bracket reduction, which see unsubstituted text only
// through this door and vertlan-eval's batch stages. The entry must stay within 100 ms of
// processor time and each raw stage within 1 s: the raw stages are test seams, which no typed
// formula reaches. A second run of the entry, with plans and a subset of the speed layers
// (chosen by the input) switched off, and of the flat stage with that subset off, must give the
// same outcome on texts of up to 512 bytes; those runs are only noted when slow, as an engine
// without some of its layers may take far longer on the texts they are for. At every stage the
// literal engine must give the same value bits, flag, text and messages as the fast one,
// wherever it finishes within its work limit (on the longest adversarial texts it needs minutes);
// each input is compared so at one stage.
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
#include "engine/fast/core/engine_layers.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "fuzz/fuzz_engine_start.h"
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

// What `run` leaves, given a copy of the formula.
template <typename Run>
Outcome outcomeOfRun(const ExprText& formula, Run run) {
    resetErrorState();
    ExprText text = formula;
    const double value = run(text);
    require(terminatedWithin(text.chars, sizeof text.chars), "stage text unterminated");
    requireSoundErrorState();
    return {value, g_pointFailed, text.chars, g_errorText};
}

Outcome outcomeOf(const ExprText& formula, Stage stage) {
    // Through the entries the batch protocol calls, which run the engine engineChoice() names.
    return outcomeOfRun(formula, [stage](ExprText& text) {
        return stage == FORMULA ? evaluateFormula(text)
               : stage == FLAT  ? evaluateFlatStage(text)
                                : reduceBracketsStage(text);
    });
}

Outcome stageOutcome(const std::uint8_t* data, std::size_t size, const ExprText& formula,
                     Stage stage) {
    constexpr long long kRawStageLimitMs = 1000;
    const SlowInputGuard guard(
        data, size, SlowInputGuard::FAILS,
        stage == FORMULA ? SlowInputGuard::DEFAULT_LIMIT_MS : kRawStageLimitMs);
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

// A million matcher calls: some 0.2 s of the literal engine in a release build, enough for it to
// finish most fuzzer-found adversarial texts, where the speed layers' proofs act; every short
// formula finishes far within it.
constexpr long long LITERAL_WORK_LIMIT = 1000000;

void requireLiteralAgrees(const Outcome& fast, const ExprText& formula, Stage stage,
                          const char* what) {
    // The literal engine's entries, as the batch protocol calls them with the literal engine
    // chosen, on a context of their own that holds the work limit.
    literal::Context context;
    context.callsLeft = LITERAL_WORK_LIMIT;
    const Outcome literal = outcomeOfRun(formula, [&](ExprText& text) {
        return stage == FORMULA ? literal::evaluateFormula(context, text)
               : stage == FLAT  ? literal::evaluateFlat(context, text)
                                : literal::reduceBrackets(context, text);
    });
    if (!literal::workLimitReached(context)) requireSameOutcome(fast, literal, what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startEngine();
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

    // The literal engine is bounded by its work limit, not watched for speed. At that limit it
    // may take a second on a long text under the sanitizers: each input compares one stage,
    // chosen by its hash, so that the run goes on to new inputs.
    const std::size_t hash = std::hash<std::string_view>{}(std::string_view(input));
    switch (hash % 3) {
        case 0:
            requireLiteralAgrees(entry, formula, FORMULA, "literal entry");
            break;
        case 1:
            requireLiteralAgrees(flat, formula, FLAT, "literal flat stage");
            break;
        default:
            requireLiteralAgrees(brackets, formula, BRACKETS, "literal bracket stage");
            break;
    }

    // A compiled formula must give exactly what its text evaluation gives, and any subset of the
    // layers switched off changes nothing but the time; without some a stage may take far longer.
    // The input's hash picks the subset: each layer is off where its bit is 1. On long texts
    // some layers off can cost seconds an input: only shorter ones are compared.
    constexpr std::size_t kLongestCompared = 512;
    if (formulaText.size() > kLongestCompared) return 0;
    const SlowInputGuard noted(data, size, SlowInputGuard::IS_NOTED);
    const std::size_t subset = hash / 3;
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
        engineLayers().*ENGINE_LAYER_SWITCHES[k].on = ((subset >> k) & 1u) == 0;
    }
    engineLayers().plans = false;
    requireSameOutcome(entry, outcomeOf(formula, FORMULA), "entry with some layers off");
    engineLayers().plans = true;  // the flat stage has no plans
    requireSameOutcome(flat, outcomeOf(formula, FLAT), "flat stage with some layers off");
    engineLayers() = EngineLayers{};
    return 0;
}
