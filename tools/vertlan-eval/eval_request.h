// What vertlan-eval is asked to do, read from its command line.
#pragma once

#include <string>
#include <vector>

#include "tools/command_line/command_line.h"
#include "tools/vertlan-eval/x_points.h"

struct EvalRequest {
    bool batch = false;
    bool literal = false;
    bool explain = false;
    eval::XPoints points;
    std::string formula;  // in code page 1251, as the engine takes it
};

extern const cli::ProgramText EVAL_PROGRAM;

// The options that parseEvalRequest reads, for --help.
std::vector<cli::OptionName> evalOptionNames();

// Reads the command line into `request`. A formula or an x text longer than the engine's text
// buffer holds is refused here, as a wrong command line, rather than cut.
cli::ParsedCommandLine parseEvalRequest(int argc, const char* const* argv, EvalRequest& request);
