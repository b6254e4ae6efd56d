// evaluateFormula and the rules of the error state.
#include "tests/engine/engine_test_support.h"

namespace {

using EngineEvaluateFormula = EngineTest;

// One formula at one x. The x is text, not a number: runFormula copies it into g_varValueText as
// it stands, so a row can give an expression, a constant or nothing.
struct FormulaCase {
    const char* formula;
    const char* x;
    double value;
    int flag;
    std::string errors;
};

TEST_F(EngineEvaluateFormula, Outcomes) {
    // A value text acts as one operand: x*2 at "1 + 1" is (1 + 1)*2 = 4, not 1 + 1*2 = 3.
    const FormulaCase cases[] = {
        {"7 div 2", "0", 3, 0, ""},
        {"x", "-10.000000", -10, 0, ""},
        {"x^2", "-10.000000", 100, 0, ""},
        {"-x^2", "-10.000000", -100, 0, ""},
        {"x*2", "1 + 1", 4, 0, ""},
        {"x+1", "", 1, 0, ""},
        {"((x)", "1", 0, 0, bracketMessage()},
        {"ln(x)", "0.000000", 0, 1, ""},
        {"sin(x)", "0.500000", 0.479426, 0, ""},
        {"2^x", "-3.000000", 0.125, 0, ""},
        {"x/2", "Pi", 1.570796, 0, ""},
        {"2 * Pi", "0", 6.283186, 0, ""},
        {"x", "x", 0, 0, ""},  // «(x)»: the inner x is left alone and reads 0
        {"sin(1,2)", "0", 0, 0, countMessage("sin")},
        {"exp(x)", "1000", 0, 1, ""},
        {"1/x", "0", 0, 1, ""},
        {"x mod 3", "-7", -1, 0, ""},
        {"!(x)", "5", 120, 0, ""},
    };
    for (const FormulaCase& c : cases) {
        // An evaluation does not lower g_pointFailed, so without this the 1 left by ln(x) would
        // reach the rows after it.
        resetEngineState();
        const Outcome got = runFormula(c.formula, c.x);
        SCOPED_TRACE(std::string(c.formula) + " at x = " + c.x);
        // Exact comparison works because results carry six decimals: Pi counts as 3.141593, so 2 *
        // Pi is 6.283186, although the true product rounds to 6.283185.
        EXPECT_EQ(got.value, c.value);
        EXPECT_EQ(got.flag, c.flag);
        EXPECT_EQ(got.errors, c.errors);
        EXPECT_EQ(got.text, c.formula);  // the caller's text is never changed
    }
}

TEST_F(EngineEvaluateFormula, ErrorTextIsEmptiedByEachEvaluationAndTheFlagIsNot) {
    runFormula("((1)", "0");
    EXPECT_EQ(std::string(g_errorText), bracketMessage());
    runFormula("1+1", "0");
    EXPECT_STREQ(g_errorText, "");
    runFormula("ln(x)", "0");
    EXPECT_EQ(g_pointFailed, 1);
    runFormula("1+1", "0");
    EXPECT_EQ(g_pointFailed, 1);
}

TEST_F(EngineEvaluateFormula, ValueTextGrowingTheFormulaPastCapacityFailsThePoint) {
    // Grows to 1 + 2*511 = 1023 characters, the most the buffer holds, so a longer value text has
    // no room.
    std::string formula = "x";
    while (formula.size() + 2 <= 1023) formula += "+x";
    const Outcome got = runFormula(formula, "-10.000000");
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(got.text, formula);
}

TEST_F(EngineEvaluateFormula, ManyFailingCountsFillTheErrorTextWithWholeMessages) {
    std::string formula;
    for (int i = 0; i < 40; ++i) formula += "+sin(1,2)";
    const Outcome got = runFormula(formula, "0");
    const std::string one = countMessage("sin");
    // A message takes 45 bytes, so 22 of them fit (990 bytes); a 23rd would need 1035 and is left
    // out whole, not cut.
    EXPECT_EQ(got.errors.size(), (1023 / one.size()) * one.size());
    EXPECT_EQ(got.errors.size() % one.size(), 0u);
}

}  // namespace
