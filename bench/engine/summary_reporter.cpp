/*
 * Collects the time of each benchmark while the library reports it, then turns the times into
 * tables judged against targets. ReportRuns fills a map from benchmark name to seconds per
 * iteration, and the print functions look rows up in such a map after the run. The name builders
 * are the link between the two: a benchmark registered under any other name is not found. A
 * missing time travels as a negative number through the calculations and ends as a dash in the
 * table.
 */
#include "bench/engine/summary_reporter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/fast/core/engine_layers.h"

namespace {

constexpr double TYPICAL_TARGET = 1.5;            // engine time over its rounding floor
constexpr double ADVERSARIAL_TARGET_US = 1000.0;  // worst time of one evaluation
constexpr double FLAT_STAGE_TARGET_US = 1e6;      // the raw flat stage, a test seam: 1 s a line

// Nanoseconds per evaluation of the named benchmark, or a negative value when it did not run.
double nanoseconds(const std::map<std::string, double>& seconds, const std::string& name,
                   std::size_t evaluationsPerIteration) {
    // An iteration may hold a whole sweep: 0.002 s over 500 evaluations gives 0.002 * 1e9 / 500 =
    // 4000 ns.
    const auto found = seconds.find(name);
    if (found == seconds.end()) return -1.0;
    return found->second * 1e9 / double(evaluationsPerIteration);
}

// Both branches print ten characters, so the columns stay aligned; a missing time on either side,
// or a zero denominator, gives the dash.
void printRatio(double numerator, double denominator) {
    if (numerator < 0 || denominator <= 0) {
        std::printf(" %9s", "-");
    } else {
        std::printf(" %8.2fx", numerator / denominator);
    }
}

void printTime(double ns) {
    if (ns < 0) {
        std::printf(" %10s", "-");
    } else {
        std::printf(" %10.1f", ns);
    }
}

}  // namespace

double fastestOf(const std::vector<double>& repetitions) {
    // An empty list has no smallest element to dereference, hence the separate 0.0.
    return repetitions.empty() ? 0.0 : *std::min_element(repetitions.begin(), repetitions.end());
}

SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
    // A repeated benchmark counts by its fastest repetition (what the machine's other work added
    // least to), and only that line is shown.
    std::vector<Run> shown;
    for (const Run& run : runs) {
        // With repetitions the library reports each one and then the aggregates; the single
        // repetitions fail this test, and of the aggregates only the fastest passes the next.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == FASTEST;
        if (!single && !fastest) continue;
        shown.push_back(run);
        // The run is still shown on the console, but leaves no time behind, so the summary prints
        // a dash for it; the check also keeps the division below from a zero count.
        if (run.error_occurred || run.iterations == 0) continue;
        // The run name carries no aggregate suffix, so a benchmark is found under the same key
        // whether or not it was repeated.
        seconds_[run.run_name.str()] = run.real_accumulated_time / double(run.iterations);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::string engineName(const std::string& formula) {
    return "typical/engine/" + formula;
}
std::string floorName(const std::string& formula) {
    return "typical/floor/" + formula;
}
std::string muparserName(const std::string& formula) {
    return "typical/muparser/" + formula;
}
std::string adversarialName(const std::string& name) {
    return "adversarial/" + name;
}
// The row is itself a full benchmark name: layer "a" of engineName("sin(x)") becomes
// "off/a/typical/engine/sin(x)".
std::string layerOffName(const std::string& layer, const std::string& row) {
    return "off/" + layer + "/" + row;
}

void printSummary(const std::map<std::string, double>& seconds, std::size_t evaluationsPerSweep,
                  const std::vector<TypicalRow>& typical,
                  const std::vector<AdversarialRow>& adversarial) {
    std::printf(
        "\nTypical formulas, ns per evaluation (floor: the x text read, and the number texts of "
        "the literal algorithm written and read back, with to_chars/from_chars alone)\n");
    std::printf("%-24s %6s %6s %10s %10s %9s %10s %9s\n", "formula", "writes", "reads", "engine",
                "floor", "/floor", "muparser", "/muparser");
    double engineSum = 0, floorSum = 0, worstRatio = 0;
    std::string worstFormula;
    for (const TypicalRow& row : typical) {
        const double engine = nanoseconds(seconds, engineName(row.formula), evaluationsPerSweep);
        const double floor = nanoseconds(seconds, floorName(row.formula), evaluationsPerSweep);
        // A formula without a muparser text gets the same negative mark as a benchmark that did
        // not run.
        const double muparser =
            row.hasMuparser ? nanoseconds(seconds, muparserName(row.formula), evaluationsPerSweep)
                            : -1.0;
        std::printf("%-24s %6.1f %6.1f", row.formula.c_str(), row.writesPerEvaluation,
                    row.readsPerEvaluation);
        printTime(engine);
        printTime(floor);
        printRatio(engine, floor);
        printTime(muparser);
        printRatio(engine, muparser);
        std::printf("\n");
        // Only rows with both times enter the sums, so numerator and denominator cover the same
        // formulas.
        if (engine >= 0 && floor > 0) {
            engineSum += engine;
            floorSum += floor;
            if (engine / floor > worstRatio) {
                worstRatio = engine / floor;
                worstFormula = row.formula;
            }
        }
    }
    if (floorSum > 0) {
        // A ratio of sums, in which slow formulas weigh more: engine times 100 and 900 over floors
        // 100 and 300 give 2.50x, though the two ratios 1 and 3 average 2. This figure alone is
        // held against the target; the worst ratio is for information.
        const double overall = engineSum / floorSum;
        std::printf("overall engine/floor %.2fx, worst %.2fx (%s): target <= %.1fx %s\n", overall,
                    worstRatio, worstFormula.c_str(), TYPICAL_TARGET,
                    overall <= TYPICAL_TARGET ? "met" : "NOT met");
    }

    std::printf("\nAdversarial formulas, us per evaluation\n");
    std::printf("%-36s %5s %5s  %-8s %10s\n", "formula", "bytes", "x", "outcome", "us");
    // Starts at the value that marks a missing time, so a row that did not run never becomes the
    // worst, and a worst still negative at the end means there is no verdict to print.
    double worst = -1;
    std::string worstName;
    double worstFlat = -1;
    std::string worstFlatName;
    for (const AdversarialRow& row : adversarial) {
        const double ns = nanoseconds(seconds, adversarialName(row.name), 1);
        std::printf("%-36s %5zu %5zu  %s", row.name.c_str(), row.bytes, row.xBytes,
                    row.pointFailed ? "no value" : "value   ");
        printTime(ns < 0 ? ns : ns / 1000.0);
        std::printf("\n");
        // The flat stage keeps a maximum of its own because its target is a thousand times looser;
        // mixed in, its rows could hide the worst entry evaluation.
        if (row.flatStage && ns > worstFlat) {
            worstFlat = ns;
            worstFlatName = row.name;
        } else if (!row.flatStage && ns > worst) {
            worst = ns;
            worstName = row.name;
        }
    }
    if (worst >= 0) {
        // The worst is kept in nanoseconds: 1250000 is printed as 1250.0 us and misses the target
        // of 1000.
        std::printf("worst %.1f us (%s): target <= %.0f us %s\n", worst / 1000.0, worstName.c_str(),
                    ADVERSARIAL_TARGET_US,
                    worst / 1000.0 <= ADVERSARIAL_TARGET_US ? "met" : "NOT met");
    }
    if (worstFlat >= 0) {
        std::printf("worst flat stage %.1f us (%s): target <= %.0f us %s\n", worstFlat / 1000.0,
                    worstFlatName.c_str(), FLAT_STAGE_TARGET_US,
                    worstFlat / 1000.0 <= FLAT_STAGE_TARGET_US ? "met" : "NOT met");
    }
}

void printLayerSummary(const std::map<std::string, double>& seconds,
                       const std::vector<LayerRow>& rows) {
    std::printf(
        "\nSpeed layers: typical rows as time with the layer off over time with every layer"
        " on;\nadversarial rows as microseconds saved by the layer\n");
    // The long layer names are listed once with numbers, and those numbers head the columns below.
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k)
        std::printf("  %2zu %s\n", k + 1, ENGINE_LAYER_SWITCHES[k].name);
    std::printf("%-44s %10s", "row (ns per evaluation with all on)", "all on");
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) std::printf(" %8zu", k + 1);
    std::printf("\n");
    // The best result of each layer over the rows, with the row that gave it. Starting from zero
    // means that a layer which only costs time keeps 0.0 us saved and an empty row name.
    std::vector<double> mostRatio(ENGINE_LAYER_COUNT, 0.0);
    std::vector<double> mostSaved(ENGINE_LAYER_COUNT, 0.0);
    std::vector<std::string> ratioRow(ENGINE_LAYER_COUNT);
    std::vector<std::string> savedRow(ENGINE_LAYER_COUNT);
    for (const LayerRow& row : rows) {
        const double on = nanoseconds(seconds, row.name, row.evaluationsPerIteration);
        std::printf("%-44.44s", row.name.c_str());
        printTime(on);
        for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
            const double off =
                nanoseconds(seconds, layerOffName(ENGINE_LAYER_SWITCHES[k].name, row.name),
                            row.evaluationsPerIteration);
            // Skips the cell when either benchmark is missing, so that the -1 mark cannot pass for
            // a time in the ratio or the difference.
            if (off < 0 || on <= 0) {
                std::printf(" %8s", "-");
                continue;
            }
            if (row.kind == LayerRow::TYPICAL) {
                // Above 1 the layer helps: 300 ns without it over 200 ns with it gives 1.50x, just
                // enough to earn its place.
                const double ratio = off / on;
                std::printf(" %7.2fx", ratio);
                if (ratio > mostRatio[k]) {
                    mostRatio[k] = ratio;
                    ratioRow[k] = row.name;
                }
                continue;
            }
            // Negative when the row runs faster without the layer; it is printed so, but cannot
            // raise the maximum.
            const double saved = (off - on) / 1000.0;
            std::printf(" %8.1f", saved);
            if (row.kind == LayerRow::ENTRY && saved > mostSaved[k]) {
                mostSaved[k] = saved;
                savedRow[k] = row.name;
            }
        }
        std::printf("\n");
    }
    std::printf(
        "\nWhat each layer earns (its place: %.0f us saved on an entry-stage row, or %.1fx on"
        " a typical row)\n",
        LAYER_EARNS_US, LAYER_EARNS);
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
        // One good row is enough, by either measure: 600 us saved on a single entry-stage row
        // earns the place even if no typical row gains more than 1.02x.
        const bool earns = mostSaved[k] >= LAYER_EARNS_US || mostRatio[k] >= LAYER_EARNS;
        std::printf("  %-22s %9.1f us  %-36.36s %6.2fx  %-28.28s %s\n",
                    ENGINE_LAYER_SWITCHES[k].name, mostSaved[k], savedRow[k].c_str(), mostRatio[k],
                    ratioRow[k].c_str(), earns ? "earns" : "DOES NOT");
    }
}
