// explainFormula: the lines it hands on, where it stops when asked to, and the engine's state,
// which it leaves as it found it.
#include <string>
#include <vector>

#include "engine/explain/explain_formula.h"
#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

namespace {

using ExplainFormula = EngineTest;

std::vector<std::string> collect(const std::string& formula, const char* x, std::int64_t mostLines,
                                 explain::Explained& out) {
    std::vector<std::string> lines;
    out = explain::explainFormula(
        makeExprText(formula.c_str()), x,
        [&lines](const std::string& line) { lines.push_back(line); }, mostLines);
    return lines;
}

TEST_F(ExplainFormula, GivesTheOutcomeAndLeavesTheEngineStateAsItWas) {
    std::strcpy(g_varValueText, "7");
    std::strcpy(g_errorText, "kept");
    g_pointFailed = 1;
    explain::Explained out;
    const std::vector<std::string> lines = collect("sin(x,1)+1/0", "2", -1, out);
    EXPECT_STREQ(g_varValueText, "7");
    EXPECT_STREQ(g_errorText, "kept");
    EXPECT_EQ(g_pointFailed, 1);
    EXPECT_EQ(out.value, runFormula("sin(x,1)+1/0", "2").value);
    EXPECT_TRUE(out.pointFailed);
    EXPECT_EQ(out.errorText, countMessage("sin"));
    EXPECT_FALSE(out.cut);
    EXPECT_EQ(out.lines, static_cast<std::int64_t>(lines.size()));
    EXPECT_EQ(lines.front(), std::string(cp1251(u8"   1. Пробелы убраны: sin(x,1)+1/0").c_str()));
}

TEST_F(ExplainFormula, StopsAtTheLinePastTheMostAskedForAndTheEngineGoesOnAsBefore) {
    std::string formula = "sin1,2";
    while (formula.size() + 3 <= 1023) formula += "sin";
    explain::Explained out;
    EXPECT_EQ(collect(formula, "0", 10, out).size(), 10u);
    EXPECT_TRUE(out.cut);
    EXPECT_EQ(out.lines, 10);
    // Exactly as many lines as asked for is no cut.
    const std::size_t all = collect("1+2", "0", -1, out).size();
    collect("1+2", "0", static_cast<std::int64_t>(all), out);
    EXPECT_FALSE(out.cut);
    // The work limit was the cut evaluation's own: the next one runs to its end.
    ExprText text = makeExprText("2*3+4");
    EXPECT_EQ(literal::reduceBrackets(text), 10.0);
}

}  // namespace
