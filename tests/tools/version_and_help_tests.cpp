// Every program answers --help and --version as Unix users expect, with the one version number
// of the build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/tool_process.h"
#include "vertlan_version.h"

namespace {

struct Program {
    std::string name;
    std::string path;
};

std::vector<Program> programs() {
    std::vector<Program> all = {{"vertlan-eval", VERTLAN_EVAL_PATH},
                                {"vertlan-plot", VERTLAN_PLOT_PATH}};
#ifdef VERTLAN_PROGRAM_PATH
    // Covered only in builds that define the path of this program.
    all.push_back({"vertlan", VERTLAN_PROGRAM_PATH});
#endif
    return all;
}

TEST(ToolsVersionAndHelp, EveryProgramAnswersOnStandardOutput) {
    for (const Program& program : programs()) {
        // Names the program in each failure below, as the same checks run for all of them.
        SCOPED_TRACE(program.name);
        const ToolOutcome version = runTool(program.path, {"--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, program.name + " " + VERTLAN_VERSION + "\n");
        EXPECT_EQ(version.err, "");
        for (const char* help : {"--help", "-h"}) {
            const ToolOutcome outcome = runTool(program.path, {help});
            EXPECT_EQ(outcome.status, 0);
            // Searching backwards from position 0 can match only at the very start, so this checks
            // the prefix without fixing the rest of the usage line.
            EXPECT_EQ(outcome.out.rfind("Usage: " + program.name + " ", 0), 0u) << outcome.out;
            // The leading spaces and the gap after the name match the layout of an option line, so
            // a mention of --version in running text would not do.
            EXPECT_NE(outcome.out.find("      --version  "), std::string::npos) << outcome.out;
            EXPECT_EQ(outcome.err, "");
        }
    }
}

}  // namespace
