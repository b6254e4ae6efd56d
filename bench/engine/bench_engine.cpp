// Speed of the formula engine: the typical corpus over a trace's x texts beside its rounding
// floor and beside muparser, and adversarial formulas of up to the formula field's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "bench/engine/conversion_recorder.h"
#include "bench/engine/formula_corpus.h"
#include "bench/engine/muparser_reference.h"
#include "bench/engine/summary_reporter.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/operator_tables.h"
#include "tests/engine/literal_reference.h"

namespace {

void setValueText(const std::string& text) {
    const std::size_t length = std::min(text.size(), sizeof g_varValueText - 1);
    std::memcpy(g_varValueText, text.data(), length);
    g_varValueText[length] = '\0';
}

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

TypicalRow registerTypical(const TypicalFormula& typical) {
    const ExprText formula = makeExprText(typical.text);
    const std::size_t samples = tracerXTexts().size();
    std::vector<Conversion> recorded = recordSweep(formula);
    const ConversionCounts counts = countConversions(recorded);
    TypicalRow row{typical.text, double(counts.writes) / double(samples),
                   double(counts.reads) / double(samples), false};

    benchmark::RegisterBenchmark(engineName(typical.text).c_str(), [formula](benchmark::State& s) {
        for (auto _ : s) {
            for (const std::string& x : tracerXTexts()) evaluateAt(formula, x);
        }
    })->ComputeStatistics(FASTEST, fastestOf);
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

AdversarialRow registerAdversarial(const AdversarialFormula& adversarial) {
    const ExprText formula = makeExprText(adversarial.text.c_str());
    const std::string xText = adversarial.xText;
    AdversarialRow row{adversarial.name, adversarial.text.size(), xText.size(),
                       evaluateAt(formula, xText)};
    benchmark::RegisterBenchmark(adversarialName(adversarial.name).c_str(),
                                 [formula, xText](benchmark::State& s) {
                                     for (auto _ : s) evaluateAt(formula, xText);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->ComputeStatistics(FASTEST, fastestOf);
    return row;
}

}  // namespace

int main(int argc, char** argv) {
    initTables();
    std::strcpy(g_varName, "x");
    std::vector<TypicalRow> typical;
    for (const TypicalFormula& formula : typicalFormulas())
        typical.push_back(registerTypical(formula));
    std::vector<AdversarialRow> adversarial;
    for (const AdversarialFormula& formula : adversarialFormulas()) {
        adversarial.push_back(registerAdversarial(formula));
    }

    // Unless told otherwise: short repetitions of all benchmarks in random order, so that what
    // else the machine does falls on the engine and on its floor alike.
    std::vector<char*> arguments(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char repetitions[] = "--benchmark_repetitions=9";
    char minTime[] = "--benchmark_min_time=0.05";
    const auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) return true;
        }
        return false;
    };
    if (!given("--benchmark_enable_random_interleaving"))
        arguments.insert(arguments.begin() + 1, interleave);
    if (!given("--benchmark_repetitions")) arguments.insert(arguments.begin() + 1, repetitions);
    if (!given("--benchmark_min_time")) arguments.insert(arguments.begin() + 1, minTime);
    argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    argv = arguments.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.secondsPerIteration(), tracerXTexts().size(), typical, adversarial);
    benchmark::Shutdown();
    return 0;
}
