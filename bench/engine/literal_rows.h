// The literal engine's rows of the benchmark (--literal): each typical formula over the trace's x
// texts and each adversarial formula, evaluated by the literal engine, side by side in one run
// for each way the engine can be observed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "bench/engine/formula_corpus.h"

void registerLiteralRows(const std::vector<TypicalFormula>& typical,
                         const std::vector<AdversarialFormula>& adversarial);
// Microseconds per evaluation of each row in each way, and each way's time over the bare one's.
void printLiteralSummary(const std::map<std::string, double>& seconds);
