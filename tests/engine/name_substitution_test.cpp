// substituteConstants and substituteVariable, with the variable "x".
#include "tests/engine/engine_test_support.h"

namespace {

using EngineNameSubstitution = EngineTest;

// Checks the engine's name substitution by comparing whole result texts. Each case stores its
// value text in the global g_varValueText, then runs the constant step and the variable step on a
// fresh text. Because the name, the value and g_pointFailed are shared globals, the state is reset
// between cases.
struct SubstitutionCase {
    const char* input;
    const char* value;  // the value text of x
    const char* result;
};

std::string substituted(const SubstitutionCase& c) {
    std::strcpy(g_varValueText, c.value);
    ExprText text = makeExprText(c.input);
    substituteConstants(text);
    substituteVariable(text);
    return text.chars;
}

// An operator name may touch a variable, so "sinx" is replaced, while a digit or letter beside a
// name blocks it, as in "2x" and "1e5". Constants inside the value are expanded as well, though
// the constant step has already run by then.
TEST_F(EngineNameSubstitution, StandaloneNamesOnly) {
    const SubstitutionCase cases[] = {
        {"2*Pi", "1", "2*3.141593"},
        {"-Pi", "1", "-3.141593"},
        {"(e)", "1", "(2.718282)"},
        {"Pi+e*Pi", "1", "3.141593+2.718282*3.141593"},
        {"exp(1)", "1", "exp(1)"},
        {"1e5", "1", "1e5"},
        {"2e", "1", "2e"},
        {"ePi", "1", "ePi"},
        {"Pie", "1", "Pie"},
        {"Pi(2)", "1", "Pi(2)"},
        {"pi", "1", "pi"},
        {"E", "1", "E"},
        {"sinx", "1.000000", "sin(1.000000)"},
        {"2x", "1", "2x"},
        {"xx", "1", "xx"},
        {"x^2", "-3.000000", "(-3.000000)^2"},
        {"x", "", "()"},
        {"x", "Pi", "(3.141593)"},
        {"x*x", "Pi/2", "(3.141593/2)*(3.141593/2)"},
        {"1+2", "1", "1+2"},
        {"", "1", ""},
        // A byte of 0x80 or more next to an operator hides it from the standalone test.
        {"x\xFF+x", "1", "x\xFF+x"},
        // The inserted value text is not searched again, so a value holding x ends.
        {"x", "x", "(x)"},
        {"x+x", "2*x", "(2*x)+(2*x)"},
    };
    for (const SubstitutionCase& c : cases) {
        resetEngineState();
        EXPECT_EQ(substituted(c), c.result) << c.input << " at x = " << c.value;
        EXPECT_EQ(g_pointFailed, 0) << c.input;
    }
}

TEST_F(EngineNameSubstitution, EmptyVariableNameChangesNothing) {
    g_varName[0] = 0;
    EXPECT_EQ(substituted({"x+1", "5", ""}), "x+1");
}

TEST_F(EngineNameSubstitution, ReplacementBeyondCapacityIsNotMade) {
    // 341 copies fill exactly 1023 characters, so turning the first "Pi" into "3.141593" would
    // already need 1029.
    std::string pis;
    while (pis.size() + 3 <= 1023) pis += "Pi+";
    ExprText text = makeExprText(pis.c_str());
    substituteConstants(text);
    EXPECT_EQ(g_pointFailed, 1);
    EXPECT_LE(std::strlen(text.chars), 1023u);

    // Clears the flag raised above; otherwise the last check would pass without the variable step
    // failing.
    resetEngineState();
    // 511 copies make 1022 characters, and "(-10.000000)" adds 11 for each x, so the first
    // replacement is already too long.
    std::string xs;
    while (xs.size() + 2 <= 1023) xs += "x+";
    EXPECT_LE(substituted({xs.c_str(), "-10.000000", ""}).size(), 1023u);
    EXPECT_EQ(g_pointFailed, 1);
}

}  // namespace
