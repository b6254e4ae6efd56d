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
};

// Benchmark names, shared by the registration and the summary.
std::string engineName(const std::string& formula);
std::string floorName(const std::string& formula);
std::string muparserName(const std::string& formula);
std::string adversarialName(const std::string& name);

void printSummary(const std::map<std::string, double>& seconds, std::size_t evaluationsPerSweep,
                  const std::vector<TypicalRow>& typical,
                  const std::vector<AdversarialRow>& adversarial);
