// reduceBrackets on substituted, blank-free texts.
#include "tests/engine/engine_test_support.h"

namespace {

using EngineBracketReduction = EngineTest;

TEST_F(EngineBracketReduction, Outcomes) {
    const std::string brackets = bracketMessage();
    const std::string cos = countMessage("cos");
    const OutcomeCase cases[] = {
        {"(1+2)*(3+4)", 21, 0, "", "21.000000"},
        {"2*(3+4)-1", 13, 0, "", ""},
        {"(1+(2*(3+(4))))", 15, 0, "", ""},
        {"((2))", 2, 0, "", ""},
        {"2^(-1)", 0.5, 0, "", ""},
        {"-(2)", -2, 0, "", ""},
        {"-(-2)", 2, 0, "", ""},
        {"(-2)^2", 4, 0, "", ""},
        {"-2^2", -4, 0, "", ""},
        {"sin(0.5)", 0.479426, 0, "", ""},
        {"sin((0.5))", 0.479426, 0, "", ""},
        {"round((2.5))", 3, 0, "", ""},
        {"!(5)", 120, 0, "", ""},
        {"1!=(2)", 1, 0, "", ""},
        {"arcsin(1)", 1.570796, 0, "", ""},
        {"(0.1+0.2)==0.3", 1, 0, "", ""},
        {"2(3)", 23, 0, "", "23.000000"},
        {"(2)(3)", 2.0000003, 0, "", "2.0000003.000000"},
        {"()", 0, 0, "", ""},
        {"sin()", 0, 0, "", ""},
        {"abs(0)", 0, 0, "", "0.000000"},
        {"sin(1,2)", 0, 0, countMessage("sin"), ""},
        {"sin(1,2)+sin(3,4)", 0, 0, countMessage("sin") + countMessage("sin"), ""},
        {"((1)", 0, 0, brackets, "((1)"},
        {"(1))", 0, 0, brackets, "(1))"},
        {")(", 0, 0, brackets, ")("},
        // Each of the two levels evaluates the final text once and meets the unapplied "cos".
        {"(1)+cos1,2", 1, 0, cos + cos, ""},
        {"cos1,2", 0, 0, cos, "cos1,2"},
        {"(1)(2)(3)cos1,2", 1.0000002, 0, cos + cos + cos + cos, ""},
        {"(1/0)+1", 1, 1, "", ""},
    };
    for (const OutcomeCase& c : cases) {
        resetEngineState();
        expectOutcome(c, runBrackets(c.input));
    }
}

TEST_F(EngineBracketReduction, GroupValueBeyondCapacityStopsTheReduction) {
    std::string text;
    while (text.size() + 3 <= 1023) text += "(1)";  // each group grows to 8 characters
    const Outcome got = runBrackets(text);
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(got.text, text);
    EXPECT_EQ(got.errors, "");
}

TEST_F(EngineBracketReduction, DeepNestingEnds) {
    // 508 groups: the innermost grows by 5 characters and still fits; every later one shrinks.
    const std::string text = std::string(508, '(') + "1" + std::string(508, ')');
    const Outcome got = runBrackets(text);
    EXPECT_EQ(got.value, 1);
    EXPECT_EQ(got.flag, 0);
    EXPECT_EQ(got.text, "1.000000");
    // With 511 the innermost group's value no longer fits.
    EXPECT_EQ(runBrackets(std::string(511, '(') + "1" + std::string(511, ')')).flag, 1);
}

TEST_F(EngineBracketReduction, FullErrorTextDropsWholeMessages) {
    // 100 groups, so the final text with its unapplied names is evaluated 101 times, and each
    // time "arcctg", "ctg" and "tg" fail their counts.
    std::string text;
    for (int i = 0; i < 100; ++i) text += "(0.5555)";
    text += "arcctg1,2";
    const Outcome got = runBrackets(text);
    const std::string arcctg = countMessage("arcctg");
    const std::string level = arcctg + countMessage("ctg") + countMessage("tg");
    std::string expected;
    for (int i = 0; i < 7; ++i) expected += level;
    expected += arcctg;  // 1007 characters: "ctg" and "tg" no longer fit, and nothing after
    EXPECT_EQ(got.errors, expected);
}

}  // namespace
