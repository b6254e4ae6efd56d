// vertlan-eval --explain: the steps of a few formulas, exactly as printed (the golden files in
// explain/), the value's line as without --explain, and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace {

ToolOutcome run(const std::vector<std::string>& arguments) {
    return runTool(VERTLAN_EVAL_PATH, arguments);
}

std::string repeatedSum(int terms) {
    std::string sum = "1";
    for (int k = 2; k <= terms; ++k) sum += "+" + std::to_string(k);
    return sum;
}

struct GoldenCase {
    const char* golden;  // the file in explain/ that holds the steps and the value's line
    std::string formula;
    const char* x;
};

// With VERTLAN_UPDATE_GOLDEN=1 in the environment, the files are written anew from the output.
TEST(ToolsVertlanEvalExplain, PrintsTheStepsThenTheValueAsWithout) {
    const GoldenCase cases[] = {
        {"constant.txt", "Pi", "0"},
        {"negative_x.txt", "2^ x", "-1"},
        {"nested_functions.txt", "sin(cos(x))", "0"},
        {"brackets_unbalanced.txt", "(x", "0"},
        {"argument_count.txt", "sin(x,1)", "0"},
        {"rounded_to_zero.txt", "1/(x/10000000)", "1"},
        {"name_without_brackets.txt", "sin1,2*3", "0"},
        {"long_texts.txt", repeatedSum(40) + "+x", "1.5"},
        {"cyrillic_and_controls.txt", "2*\xd0\xb6+\t1", "0"},
    };
    const bool update = std::getenv("VERTLAN_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        const ToolOutcome explained = run({"--explain", "--x", c.x, "--", c.formula});
        const ToolOutcome plain = run({"--x", c.x, "--", c.formula});
        const std::string path = std::string(VERTLAN_EXPLAIN_GOLDEN_DIR) + "/" + c.golden;
        if (update) std::ofstream(path, std::ios::binary) << explained.out;
        EXPECT_EQ(explained.out, readWholeFile(path));
        // The value's line, the messages and the exit status are those without --explain.
        ASSERT_FALSE(explained.out.empty());
        const std::size_t last = explained.out.rfind('\n', explained.out.size() - 2);
        EXPECT_EQ(explained.out.substr(last + 1), plain.out);
        EXPECT_EQ(explained.err, plain.err);
        EXPECT_EQ(explained.status, plain.status);
    }
}

TEST(ToolsVertlanEvalExplain, NumbersEveryStepOfALongFormula) {
    // 1023 bytes that take hundreds of steps: every one printed, numbered from 1 on.
    std::string formula = "sin(1,2)";
    while (formula.size() + 3 <= 1023) formula += "sin";
    const ToolOutcome outcome = run({"--explain", "--", formula});
    std::size_t lines = 0;
    for (std::size_t start = 0; start < outcome.out.size(); ++lines) {
        const std::size_t end = outcome.out.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = outcome.out.substr(start, end - start);
        if (end + 1 < outcome.out.size()) {
            char number[16];
            std::snprintf(number, sizeof number, "%4zu. ", lines + 1);
            ASSERT_EQ(line.substr(0, std::strlen(number)), number);
            EXPECT_LE(line.size(), 400u) << line;  // long texts are cut, every line stays short
        }
        start = end + 1;
    }
    EXPECT_GT(lines, 500u);
    EXPECT_EQ(outcome.status, 1);
}

TEST(ToolsVertlanEvalExplain, RefusesMoreThanOneX) {
    const std::string problem =
        "vertlan-eval: --explain shows the steps at one x: one --x at most, and no --range or "
        "--batch (see vertlan-eval --help)\n";
    const std::vector<std::string> commands[] = {
        {"--explain", "--x", "1", "--x", "2", "x"},
        {"--explain", "--range", "0:1:1", "x"},
        {"--explain", "--batch"},
    };
    for (const std::vector<std::string>& command : commands) {
        const ToolOutcome outcome = run(command);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, problem);
    }
}

}  // namespace
