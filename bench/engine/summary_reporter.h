// The console report, followed by the ratios that the benchmark exists for: engine time over its
// rounding floor and over muparser per typical formula, and the worst adversarial evaluation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The statistic every benchmark of the run computes over its repetitions.
inline const char* const FASTEST = "fastest";
double fastestOf(const std::vector<double>& repetitions);

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, as the library's own reporter does.
    SummaryReporter();
    void ReportRuns(const std::vector<Run>& runs) override;
    // Seconds per iteration of each benchmark that ran, by name.
    const std::map<std::string, double>& secondsPerIteration() const { return seconds_; }

  private:
    std::map<std::string, double> seconds_;
};

struct TypicalRow {
    std::string formula;
    double writesPerEvaluation = 0.0;
    double readsPerEvaluation = 0.0;
    bool hasMuparser = false;
};

struct AdversarialRow {
    std::string name;
    std::size_t bytes = 0;
    std::size_t xBytes = 0;
    bool pointFailed = false;
    bool flatStage = false;  // the raw flat evaluation, with its own target
};

// Benchmark names, shared by the registration and the summary.
std::string engineName(const std::string& formula);
std::string floorName(const std::string& formula);
std::string muparserName(const std::string& formula);
std::string adversarialName(const std::string& name);
// The benchmark of a row (a name above) with one speed layer switched off.
std::string layerOffName(const std::string& layer, const std::string& row);

void printSummary(const std::map<std::string, double>& seconds, std::size_t evaluationsPerSweep,
                  const std::vector<TypicalRow>& typical,
                  const std::vector<AdversarialRow>& adversarial);

// A row of the layer table: a benchmark of the engine with every layer on, how many evaluations
// one of its iterations makes, and where users meet it.
struct LayerRow {
    enum Kind { TYPICAL, ENTRY, RAW_FLAT };
    std::string name;
    std::size_t evaluationsPerIteration = 1;
    Kind kind = TYPICAL;
};

// Each typical row's time with each layer off over its time with all on, and each adversarial
// row's microseconds saved by the layer. Speed is judged where users are: a layer earns its place
// when it saves at least LAYER_EARNS_US on some entry-stage row or makes some typical row
// LAYER_EARNS times as fast; the raw flat stage's rows are shown, but earn nothing.
inline constexpr double LAYER_EARNS = 1.5;
inline constexpr double LAYER_EARNS_US = 500.0;
void printLayerSummary(const std::map<std::string, double>& seconds,
                       const std::vector<LayerRow>& rows);
