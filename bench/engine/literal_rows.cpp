/*
 * Times the literal engine on the benchmark's formulas and tabulates what observing it costs.
 * Registration crosses every formula with every entry of WAYS and notes the row in s_rows; the
 * summary walks the same two lists and finds each time by rebuilding the benchmark's name. Rows
 * must therefore be registered before the library runs them, and the summary printed after. The
 * evaluations share the global x text, failure flag and error text, which the two evaluate helpers
 * set or clear around each call.
 */
#include "bench/engine/literal_rows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/engine/summary_reporter.h"
#include "engine/evaluate_formula.h"
#include "engine/explain/step_lines.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/step_observer.h"

namespace {

// An observer that is told every step and does nothing with it: what telling costs.
literal::StepObserver s_silentObserver;
// The steps written out as the explanation's lines, which go nowhere: what explaining costs.
explain::StepLines s_stepLines([](const std::string&) {});

// One way of running the literal engine: what is attached to it while a row runs.
struct LiteralWay {
    const char* name;
    literal::StepObserver* observer;
};

// The bare way must stay first: the summary divides the times of the others by that of entry 0.
const LiteralWay WAYS[] = {
    {"bare", nullptr}, {"observed", &s_silentObserver}, {"explained", &s_stepLines}};

struct LiteralRow {
    std::string name;
    // The divisor that turns the time of an iteration into the time of one evaluation: the number
    // of trace texts for a typical formula, 1 for an adversarial one.
    std::size_t evaluationsPerIteration;
};

std::vector<LiteralRow> s_rows;

// Both the registered name and the key of the summary's lookup, so the two cannot drift apart.
std::string literalName(const LiteralWay& way, const std::string& row) {
    return std::string("literal/") + way.name + "/" + row;
}

void evaluateAt(literal::Context& context, const ExprText& formula, const std::string& xText) {
    setValueText(xText);
    benchmark::DoNotOptimize(literal::evaluateFormula(context, formula));
    // A failed point must not leave its flag set for the next evaluation.
    g_pointFailed = 0;
}

void evaluateFlatOnce(literal::Context& context, const ExprText& text) {
    // The captured text is const and serves every iteration, so each evaluation gets a copy of its
    // own; the copying falls inside the timed loop.
    ExprText copy = text;
    g_errorText[0] = '\0';
    benchmark::DoNotOptimize(literal::evaluateFlat(context, copy));
    g_pointFailed = 0;
}

template <typename Run>
void registerRow(const std::string& name, std::size_t evaluations, Run run, bool micro) {
    // Once per row, not per way: the summary makes one line of it with a column for each way.
    s_rows.push_back({name, evaluations});
    for (const LiteralWay& way : WAYS) {
        auto* benchmark = benchmark::RegisterBenchmark(
            literalName(way, name).c_str(), [run, observer = way.observer](benchmark::State& s) {
                // Built before the timed loop inside `run` starts, so its construction is not
                // measured.
                literal::Context context{observer};
                run(s, context);
            });
        benchmark->ComputeStatistics(FASTEST, fastestOf);
        // Changes only the unit on the console; the summary works from seconds in either case.
        if (micro) benchmark->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

void registerLiteralRows(const std::vector<TypicalFormula>& typical,
                         const std::vector<AdversarialFormula>& adversarial) {
    for (const TypicalFormula& row : typical) {
        const ExprText formula = makeExprText(row.text);
        // The formula is captured by value because the benchmark runs after this loop's variables
        // are gone.
        registerRow(
            engineName(row.text), tracerXTexts().size(),
            [formula](benchmark::State& s, literal::Context& context) {
                for (auto _ : s) {
                    for (const std::string& x : tracerXTexts()) evaluateAt(context, formula, x);
                }
            },
            false);
    }
    for (const AdversarialFormula& row : adversarial) {
        const ExprText text = makeExprText(row.text.c_str());
        const std::string xText = row.xText;
        if (row.flatStage) {
            registerRow(
                adversarialName(row.name), 1,
                [text](benchmark::State& s, literal::Context& context) {
                    for (auto _ : s) evaluateFlatOnce(context, text);
                },
                true);
        } else {
            registerRow(
                adversarialName(row.name), 1,
                [text, xText](benchmark::State& s, literal::Context& context) {
                    for (auto _ : s) evaluateAt(context, text, xText);
                },
                true);
        }
    }
}

void printLiteralSummary(const std::map<std::string, double>& seconds) {
    std::printf("\nThe literal engine, us per evaluation\n%-44s", "row");
    for (const LiteralWay& way : WAYS) std::printf(" %12s", way.name);
    for (std::size_t k = 1; k < std::size(WAYS); ++k)
        std::printf(" %14s", (std::string(WAYS[k].name) + "/bare").c_str());
    std::printf("\n");
    for (const LiteralRow& row : s_rows) {
        std::printf("%-44.44s", row.name.c_str());
        double times[std::size(WAYS)];
        for (std::size_t k = 0; k < std::size(WAYS); ++k) {
            const auto found = seconds.find(literalName(WAYS[k], row.name));
            // -1 marks a way that has no time, as when a filter left it out. Otherwise 0.001 s for
            // an iteration of 500 evaluations gives 0.001 * 1e6 / 500 = 2 us.
            times[k] = found == seconds.end()
                           ? -1.0
                           : found->second * 1e6 / double(row.evaluationsPerIteration);
            if (times[k] < 0) {
                std::printf(" %12s", "-");
            } else {
                std::printf(" %12.3f", times[k]);
            }
        }
        for (std::size_t k = 1; k < std::size(WAYS); ++k) {
            // A ratio needs both times, and a bare time above zero to divide by.
            if (times[k] < 0 || times[0] <= 0) {
                std::printf(" %14s", "-");
            } else {
                std::printf(" %13.3fx", times[k] / times[0]);
            }
        }
        std::printf("\n");
    }
}
