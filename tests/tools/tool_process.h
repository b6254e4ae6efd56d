// Running a tool as a user's shell does, for tests: exit status and both streams.
#pragma once

#include <string>
#include <vector>

struct ToolOutcome {
    int status = -1;  // the exit status, or -1 when the tool did not exit
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (each passed as it stands) and `input` on standard input. The
// files that carry the streams are named after the running test, as CTest runs tests side by side.
ToolOutcome runTool(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& input = "");

// A shell word that stands for `argument` byte for byte.
std::string shellQuoted(const std::string& argument);

std::string readWholeFile(const std::string& path);
