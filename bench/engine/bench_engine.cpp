// Speed of the formula engine: the typical corpus over a trace's x texts beside its rounding
// floor and beside muparser, and adversarial formulas of up to the formula field's size. With
// --layers, every row also runs with each speed layer switched off alone, to show what each
// layer earns; with --literal, every row also runs on the literal engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "bench/engine/conversion_recorder.h"
#include "bench/engine/formula_corpus.h"
#include "bench/engine/literal_rows.h"
#include "bench/engine/muparser_reference.h"
#include "bench/engine/summary_reporter.h"
#include "engine/evaluate_formula.h"
#include "engine/fast/core/engine_layers.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/literal/literal_engine.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"

namespace {

// One evaluation as the tracer makes it: the x text set, a fresh copy of the formula, the flag
// taken over and cleared.
bool evaluateAt(const ExprText& formula, const std::string& xText) {
    setValueText(xText);
    benchmark::DoNotOptimize(evaluateFormula(formula));
    const bool failed = g_pointFailed != 0;
    g_pointFailed = 0;
    return failed;
}

// The conversions that an evaluation by text rewriting must make across the trace: the x text
// read, and every number text that the literal algorithm writes, written and read back. They
// are taken from the literal algorithm, not from the engine, which learns what most of its
// texts read back as without writing them.
std::vector<Conversion> recordSweep(const ExprText& formula) {
    std::vector<Conversion> recorded;
    for (const std::string& x : tracerXTexts()) {
        recorded.push_back({false, 0.0, std::chars_format::general, 0, x});
        std::vector<Conversion> made;
        setValueText(x);
        startRecording(made);
        literal::evaluateFormula(formula);
        stopRecording();
        g_pointFailed = 0;
        for (const Conversion& c : made) {
            if (!c.write) continue;
            char text[400];
            const auto end =
                std::to_chars(text, text + sizeof text, c.value, c.format, c.precision);
            recorded.push_back(c);
            recorded.push_back({false, 0.0, std::chars_format::general, 0, {text, end.ptr}});
        }
    }
    return recorded;
}

// The rows of the layer table, and whether it is made (--layers).
std::vector<LayerRow> s_layerRows;
bool s_layersMeasured = false;

// `run` once more per speed layer, with that layer switched off.
template <typename Run>
void registerLayersOff(const std::string& name, std::size_t evaluations, Run run,
                       LayerRow::Kind kind) {
    if (!s_layersMeasured) return;
    s_layerRows.push_back({name, evaluations, kind});
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
        auto* benchmark =
            benchmark::RegisterBenchmark(layerOffName(ENGINE_LAYER_SWITCHES[k].name, name).c_str(),
                                         [run, k](benchmark::State& s) {
                                             engineLayers().*ENGINE_LAYER_SWITCHES[k].on = false;
                                             run(s);
                                             engineLayers() = EngineLayers{};
                                         });
        benchmark->ComputeStatistics(FASTEST, fastestOf);
        if (kind != LayerRow::TYPICAL) benchmark->Unit(benchmark::kMicrosecond);
    }
}

TypicalRow registerTypical(const TypicalFormula& typical) {
    const ExprText formula = makeExprText(typical.text);
    const std::size_t samples = tracerXTexts().size();
    std::vector<Conversion> recorded = recordSweep(formula);
    const ConversionCounts counts = countConversions(recorded);
    TypicalRow row{typical.text, double(counts.writes) / double(samples),
                   double(counts.reads) / double(samples), false};

    const auto sweep = [formula](benchmark::State& s) {
        for (auto _ : s) {
            for (const std::string& x : tracerXTexts()) evaluateAt(formula, x);
        }
    };
    benchmark::RegisterBenchmark(engineName(typical.text).c_str(), sweep)
        ->ComputeStatistics(FASTEST, fastestOf);
    registerLayersOff(engineName(typical.text), samples, sweep, LayerRow::TYPICAL);
    benchmark::RegisterBenchmark(floorName(typical.text).c_str(), [recorded = std::move(recorded)](
                                                                      benchmark::State& s) {
        for (auto _ : s) replayConversions(recorded);
    })->ComputeStatistics(FASTEST, fastestOf);
    if (typical.muparserText != nullptr && makeMuparserFormula(typical.muparserText) != nullptr) {
        row.hasMuparser = true;
        const char* text = typical.muparserText;
        benchmark::RegisterBenchmark(muparserName(typical.text).c_str(), [text](
                                                                             benchmark::State& s) {
            const auto reference = makeMuparserFormula(text);
            std::vector<double> xs;
            for (const std::string& x : tracerXTexts()) xs.push_back(std::stod(x));
            for (auto _ : s) {
                for (const double x : xs) {
                    reference->x = x;
                    benchmark::DoNotOptimize(reference->parser.Eval());
                }
            }
        })->ComputeStatistics(FASTEST, fastestOf);
    }
    return row;
}

// One evaluation of the flat stage as the batch protocol makes it: a fresh copy of the raw text.
bool evaluateFlatOnce(const ExprText& text) {
    ExprText copy = text;
    g_errorText[0] = '\0';
    benchmark::DoNotOptimize(evaluateFlat(copy));
    const bool failed = g_pointFailed != 0;
    g_pointFailed = 0;
    return failed;
}

AdversarialRow registerFlatStage(const std::string& name, const ExprText& text) {
    AdversarialRow row{name, std::strlen(text.chars), 0, evaluateFlatOnce(text), true};
    const auto once = [text](benchmark::State& s) {
        for (auto _ : s) evaluateFlatOnce(text);
    };
    benchmark::RegisterBenchmark(adversarialName(name).c_str(), once)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics(FASTEST, fastestOf);
    registerLayersOff(adversarialName(name), 1, once, LayerRow::RAW_FLAT);
    return row;
}

AdversarialRow registerAdversarial(const AdversarialFormula& adversarial) {
    const ExprText formula = makeExprText(adversarial.text.c_str());
    const std::string xText = adversarial.xText;
    if (adversarial.flatStage) return registerFlatStage(adversarial.name, formula);
    AdversarialRow row{adversarial.name, adversarial.text.size(), xText.size(),
                       evaluateAt(formula, xText)};
    const auto once = [formula, xText](benchmark::State& s) {
        for (auto _ : s) evaluateAt(formula, xText);
    };
    benchmark::RegisterBenchmark(adversarialName(adversarial.name).c_str(), once)
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics(FASTEST, fastestOf);
    registerLayersOff(adversarialName(adversarial.name), 1, once, LayerRow::ENTRY);
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    initTables();
    std::strcpy(g_varName, "x");
    std::vector<char*> arguments(argv, argv + argc);
    const auto takeFlag = [&](const char* flag) {
        const auto found = std::find_if(arguments.begin(), arguments.end(), [flag](const char* a) {
            return std::strcmp(a, flag) == 0;
        });
        if (found == arguments.end()) return false;
        arguments.erase(found);
        return true;
    };
    s_layersMeasured = takeFlag("--layers");
    const bool literalMeasured = takeFlag("--literal");
    std::vector<TypicalRow> typical;
    for (const TypicalFormula& formula : typicalFormulas())
        typical.push_back(registerTypical(formula));
    std::vector<AdversarialRow> adversarial;
    for (const AdversarialFormula& formula : adversarialFormulas()) {
        adversarial.push_back(registerAdversarial(formula));
    }
    if (literalMeasured) registerLiteralRows(typicalFormulas(), adversarialFormulas());

    // Unless told otherwise: short repetitions of all benchmarks in random order, so that what
    // else the machine does falls on the engine and on its floor alike.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    // The layer table runs twelve times as many benchmarks: fewer repetitions of each.
    char repetitions[] = "--benchmark_repetitions=9";
    char fewerRepetitions[] = "--benchmark_repetitions=3";
    char minTime[] = "--benchmark_min_time=0.05";
    const auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
        }
        return false;
    };
    if (!given("--benchmark_enable_random_interleaving"))
        arguments.insert(arguments.begin() + 1, interleave);
    if (!given("--benchmark_repetitions")) {
        arguments.insert(arguments.begin() + 1, s_layersMeasured ? fewerRepetitions : repetitions);
    }
    if (!given("--benchmark_min_time")) arguments.insert(arguments.begin() + 1, minTime);
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.secondsPerIteration(), tracerXTexts().size(), typical, adversarial);
    if (s_layersMeasured) printLayerSummary(reporter.secondsPerIteration(), s_layerRows);
    if (literalMeasured) printLiteralSummary(reporter.secondsPerIteration());
    benchmark::Shutdown();
    return 0;
}
