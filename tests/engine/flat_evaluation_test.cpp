// evaluateFlat on bracket-free texts, and the numeric conversions behind it.
#include <climits>
#include <cmath>

#include "tests/engine/engine_test_support.h"

namespace {

using EngineFlatEvaluation = EngineTest;

TEST_F(EngineFlatEvaluation, Outcomes) {
    const std::string sin2 = countMessage("sin");
    const OutcomeCase cases[] = {
        {"2+3*4", 14, 0, "", "14.000000"},
        {"8/4/2", 1, 0, "", ""},
        {"2^3^2", 64, 0, "", ""},
        {"-2^2", -4, 0, "", "-4.000000"},
        {"2*-3", -3, 0, "", ""},
        {"2^-1", 0, 0, "", ""},
        {"+5", 5, 0, "", ""},
        {"*5", 0, 0, "", ""},
        {"5+", 5, 0, "", ""},
        {"+5*3", 15, 0, "", ""},
        {"5*+3", 3, 0, "", ""},
        {"1+1==2", 1, 0, "", ""},
        {"1+2==3", 1, 0, "", ""},
        {"0.1+0.2==0.3", 0.1, 0, "", ""},
        {"1==1&&0", 0, 0, "", ""},
        {"2||0&&0", 0, 0, "", ""},
        {"7div2", 3, 0, "", ""},
        {"-7div2", -3, 0, "", ""},
        {"-7mod3", -1, 0, "", ""},
        {"7mod?3.000000", 1, 0, "", ""},
        {"7mod-3", -3, 1, "", ""},  // "-" after "mod" is no sign: 7 mod (empty) - 3
        {"0div0", 0, 1, "", ""},
        {"1/0", 0, 1, "", ""},  // the quotient is infinite; its text reads back as 0
        {"?2.000000*3", -6, 0, "", ""},
        {"2*?3.000000", -6, 0, "", ""},
        {"-?2.000000", 2, 0, "", ""},
        {"", 0, 0, "", ""},
        {"abc", 0, 0, "", "abc"},
        {"12abc", 12, 0, "", ""},
        {"1.5e3+1", 1501, 0, "", ""},
        {"1.5d3+1", 1501, 0, "", ""},
        {"sin2", 0, 0, "", ""},
        {"2+sin", 2, 0, "", ""},
        {"5!", 51, 0, "", "51.000000"},
        {"sin(1,2)", 0, 0, sin2, "sin(1,2)"},
        {"arcsin(1,2)", 0, 0, countMessage("arcsin") + sin2, ""},
        {"1+sin2,3", 1, 0, sin2, ""},
        {"round(2.5)", 3, 0, "", ""},
        {"round(-2.5)", -3, 0, "", ""},
        {"round(-0.4)", 0, 0, "", ""},
        {"!(5)", 120, 0, "", ""},
        {"!(13)", 1932053504, 0, "", ""},
        {"!(34)", 0, 0, "", ""},
        {"!(-3)", 6, 0, "", ""},
        {"!(3.7)", 6, 0, "", ""},
        {"!(-2147483648)", 0, 0, "", ""},
        {"~(0)", 1, 0, "", ""},
        {"~(1)", 0, 0, "", ""},
        {"~(2)", 1, 0, "", ""},
        {"~(-2)", -1, 0, "", ""},
        {"tg(0)", 0, 0, "", ""},
        {"ctg(0)", 0, 1, "", ""},
        {"ln(0)", 0, 1, "", ""},
        {"ln(-1)", 0, 1, "", ""},
        {"arcsin(2)", 0, 1, "", ""},
        {"arccos(-1.5)", 0, 1, "", ""},
        {"arcctg(0)", 1.570796, 0, "", ""},
        {"arcctg(-1)", -0.785398, 0, "", ""},
        {"deg(180)", 3.141593, 0, "", ""},
        {"rad(1)", 57.29578, 0, "", ""},
        {"exp(1)", 2.718282, 0, "", ""},
        {"2^0.5", 1.414214, 0, "", ""},
        // The remainder by a divisor that truncates to 0 does not exist; that of -2^31 by -1 is 0.
        {"5mod0.5", 0, 1, "", ""},
        {"5mod0", 0, 1, "", ""},
        {"?2147483648.000000mod?1", 0, 0, "", ""},
        // A value beyond the double range has no point; its text is "inf", which reads back 0.
        {"exp(1000)", 0, 1, "", "inf"},
        {"exp(1000)+1", 1, 1, "", ""},
        {"1e400", INFINITY, 1, "", ""},
        // A name rejected at first (a byte of 0x80 or more after it) can be applied later at the
        // front of the text: here sin(0) once the multiplication has rewritten its neighbour.
        {"sin\xFF*2", 0, 0, "", "0.000000"},
    };
    for (const OutcomeCase& c : cases) {
        resetEngineState();
        expectOutcome(c, runFlat(c.input));
    }
}

TEST_F(EngineFlatEvaluation, SkippedFunctionAtFrontIsSteppedAgainAfterEveryBinaryStep) {
    // "sin" fails its count, then every "*" step makes a function step at index 0 again.
    const Outcome got = runFlat("sin,,2*3*4");
    EXPECT_EQ(got.errors, countMessage("sin"));
    EXPECT_EQ(got.text, "sin0.000000");
    resetEngineState();
    const Outcome commas = runFlat("sin2*3*4,5");
    EXPECT_EQ(commas.errors, countMessage("sin") + countMessage("sin"));
    EXPECT_EQ(commas.text, "sin24.000000");
}

TEST_F(EngineFlatEvaluation, RewriteBeyondCapacityIsNotMadeAndFailsThePoint) {
    std::string text = "1";
    while (text.size() < 1021) text += "+1";  // 1021 characters; "1+1" becomes 8 of them
    const Outcome got = runFlat(text);
    EXPECT_EQ(got.flag, 1);
    EXPECT_EQ(got.text, text);
    EXPECT_EQ(got.value, 1);
    const Outcome minus = runFlat("-" + std::string(1022, '1'));
    EXPECT_EQ(minus.flag, 1);
    EXPECT_EQ(minus.text.size(), 1023u);
}

TEST_F(EngineFlatEvaluation, DeepestNestingOfArgumentsEnds) {
    // Each "!" takes the next byte as its bracket and the rest as its argument: 511 levels.
    const Outcome got = runFlat(std::string(1022, '!') + "1");
    EXPECT_EQ(got.flag, 0);
    EXPECT_EQ(got.text, "1.000000");
    EXPECT_EQ(runFlat(std::string(1023, '!')).value, 1);
}

struct IntCase {
    double in;
    std::int32_t out;
};

TEST(EngineNumericConversions, TruncateToInt32WrapsAndGivesZeroOutsideInt64) {
    const IntCase cases[] = {{2.9, 2},
                             {-2.9, -2},
                             {2147483648.0, INT_MIN},
                             {4294967297.0, 1},
                             {-2147483649.0, INT_MAX},
                             {9223372036854775808.0, 0},
                             {-9223372036854775808.0, 0},
                             {INFINITY, 0},
                             {-INFINITY, 0},
                             {NAN, 0}};
    for (const IntCase& c : cases) EXPECT_EQ(truncateToInt32(c.in), c.out) << c.in;
}

TEST(EngineNumericConversions, RoundToIntTakesHalvesAwayFromZero) {
    const IntCase cases[] = {{2.5, 3}, {-2.5, -3}, {-0.4, 0},
                             {0.4, 0}, {1.49, 1},  {2147483648.0, INT_MIN},
                             {NAN, 0}, {-1e300, 0}};
    for (const IntCase& c : cases) EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

TEST(EngineNumericConversions, FactorialWrapsIn32Bits) {
    const std::int32_t cases[][2] = {{0, 1},           {1, 1},        {5, 120}, {12, 479001600},
                                     {13, 1932053504}, {33, INT_MIN}, {34, 0},  {INT_MAX, 0}};
    for (const auto& c : cases) EXPECT_EQ(factorial(c[0]), c[1]) << c[0];
}

}  // namespace
