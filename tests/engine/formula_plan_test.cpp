// Compiled formulas: which formulas get a plan, and that a plan gives exactly the outcome of the
// literal algorithm, sign of zero included, at every kind of value text.
#include <bit>
#include <cstdio>
#include <random>
#include <string>

#include "engine/fast/accelerators/plans/formula_plan.h"
#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

namespace {

using FormulaPlanTest = EngineTest;

// Tests compileFormulaPlan in two ways: against lists of formulas that must or must not get a
// plan, and by comparing evaluateFormula with its literal counterpart on random formulas.
// FormulaGenerator builds those by recursion between expression and operand, mostly in the covered
// form. evaluate sets the globals, runs one of the two algorithms and captures what it leaves.
// compiles drops the plan it gets and tells only whether there was one, which the random test uses
// to count the formulas that its comparison is about.
bool compiles(const std::string& formula) {
    FormulaPlan plan;
    return compileFormulaPlan(makeExprText(formula.c_str()), plan);
}

// A function name may take a bare x (sinx) but not a bare number (sin2 is in the other list). A
// number may begin or end with its point, and a formula needs no x at all, as 7 div 2 shows.
const char* const kCovered[] = {"sin(x)*x^2-3*x+1",
                                "1/x",
                                "ln(x)",
                                "abs(x)-2",
                                "(x+1)/(x-1)",
                                "tg(x)",
                                "exp(-x^2)",
                                "round(x)",
                                "x mod 3",
                                "2^x",
                                "arcsin(x/10)",
                                "!(x)",
                                "sinx",
                                "-x",
                                "-(x)",
                                "((x))",
                                "2*Pi*x",
                                "e^x",
                                "x!=1",
                                "1!=(x)",
                                "arcctg(x)",
                                "7 div 2",
                                "0.5",
                                ".5+5.",
                                "x==x"};

// Juxtapositions, signs after operators, argument lists without brackets or with commas, names
// outside the tables, exponents, unbalanced brackets, other bytes, and the byte that marks the
// value text while compiling.
const char* const kNotCovered[] = {
    "",      "()",         "2(3)", "(2)(3)", "2*-3", "5!", "sin2", "sin(1,2)", "y+1",      "1e5",
    "1.5d3", "x x",        "(x",   "x)",     "sin",  "+x", "--x",  "?1",       "2..3",     "Sin(x)",
    "x\xFF", "sin\xFF(x)", "2x",   "xx",     "1,2",  "x^", "\tx",  "(\x01)",   "sin\x01+x"};

// The fixture's reset sets g_varName to x, which makes y+1 a formula with an unknown name.
TEST_F(FormulaPlanTest, CoversWellFormedFormulasOnly) {
    for (const char* formula : kCovered) EXPECT_TRUE(compiles(formula)) << formula;
    for (const char* formula : kNotCovered) EXPECT_FALSE(compiles(formula)) << formula;
}

// A random formula of the covered form, now and then with a token that leaves it.
class FormulaGenerator {
  public:
    // The generator's state runs on from one formula to the next, so an added or removed draw
    // changes all the formulas after it for the same seed.
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    // Depth 3 limits the recursion: each nested expression gets one less, and at 0 an operand is a
    // number, a constant or a form of x.
    std::string formula() { return expression(3); }

  private:
    // The list must not be empty, as its size is the divisor. A choice listed twice is drawn twice
    // as often, as the plus, minus and star are among the operators below.
    std::string pick(std::initializer_list<const char*> choices) {
        return *(choices.begin() + random_() % choices.size());
    }

    std::string expression(int depth) {
        std::string text = random_() % 5 == 0 ? "-" : "";
        const int operands = 1 + static_cast<int>(random_() % 3);
        for (int k = 0; k < operands; ++k) {
            if (k > 0) {
                text += pick({"+", "-", "*", "/", "^", " div ", " mod ", "==", "&&", "||",
                              "!=", "-", "+", "*"});
            }
            text += operand(depth);
        }
        // One expression in 40 gets a stray token, and nested ones draw for themselves. It doesn't
        // always leave the covered form: a 2 after 0.5 just makes 0.52.
        if (random_() % 40 == 0) text += pick({"(", ",", "2", "-", "x", "e"});
        return text;
    }

    std::string operand(int depth) {
        // Kinds 0 to 3 end the recursion, so at depth 0 only they can be drawn. Above that, 4 to 7
        // are as likely: one for a bracket, one for a function before a bare x, two for a function
        // with a bracketed argument.
        const std::uint32_t kind = random_() % (depth > 0 ? 8 : 4);
        if (kind == 0) {
            return pick({"0", "1", "2", "3", "0.5", ".5", "5.", "10", "0.1234567", "1000000",
                         "0.0000001", "99999999999999999999", "Pi", "e"});
        }
        if (kind <= 3) return pick({"x", "x", " x ", "(x)"});
        // Drawn before the kind is looked at, so a plain bracket uses up this draw as well; moving
        // it would change the formulas that a seed gives.
        const std::string function =
            pick({"cos", "sin", "arccos", "arcsin", "round", "abs", "tg", "ctg", "arctg", "arcctg",
                  "~", "exp", "ln", "!", "rad", "deg"});
        if (kind == 4) return "(" + expression(depth - 1) + ")";
        if (kind == 5) return function + "x";
        return function + "(" + expression(depth - 1) + ")";
    }

    std::mt19937 random_;
};

// Plain decimals of every form, signed zeros, values past the plan's reach and texts outside it.
const char* const kValueTexts[] = {"0.000000",   "-0.000000",
                                   "-10.000000", "0.5",
                                   "-1",         "2",
                                   "5.",         "-.5",
                                   "1e3",        "123456789.123456",
                                   "-0.0000001", "99999999999999999999",
                                   "",           "1 + 1",
                                   "Pi"};

// Holds no working text, unlike Outcome: evaluate passes its text as const, so there is no
// rewritten text to compare.
struct Evaluation {
    double value;
    int flag;
    std::string errors;
};

// Clears the messages and the flag before the call, so that two evaluations in a row can be
// compared without the first leaking into the second.
Evaluation evaluate(bool literalAlgorithm, const std::string& formula, const std::string& x) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    std::strcpy(g_varValueText, x.c_str());
    const ExprText text = makeExprText(formula.c_str());
    const double value = literalAlgorithm ? literal::evaluateFormula(text) : evaluateFormula(text);
    return {value, g_pointFailed, g_errorText};
}

TEST_F(FormulaPlanTest, SameOutcomeAsTheLiteralAlgorithm) {
    std::vector<std::string> values(std::begin(kValueTexts), std::end(kValueTexts));
    std::mt19937 random(11);
    for (int k = 0; k < 12; ++k) {
        char text[32];
        // Values from -20 to 20 in steps of a hundredth: a draw of 1234 gives 12.34 - 20, written
        // as -7.660000. The longest has 10 characters, well within the buffer.
        std::snprintf(text, sizeof text, "%f", (random() % 4001) / 100.0 - 20.0);
        values.push_back(text);
    }
    FormulaGenerator generator(3);
    // Counts formulas, not evaluations: the bound at the end is 2000 of 3000, while the
    // comparisons come to 9000, three value texts for each formula.
    int covered = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::string formula = generator.formula();
        covered += compiles(formula) ? 1 : 0;
        for (int k = 0; k < 3; ++k) {
            const std::string& x = values[random() % values.size()];
            const Evaluation want = evaluate(true, formula, x);
            const Evaluation got = evaluate(false, formula, x);
            SCOPED_TRACE("formula «" + formula + "», x «" + x + "»");
            // The bits are compared because 0 and -0 are equal as doubles, and the sign of zero is
            // part of the outcome here.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value),
                      std::bit_cast<std::uint64_t>(want.value));
            EXPECT_EQ(got.flag, want.flag);
            EXPECT_EQ(got.errors, want.errors);
            // The checks above don't stop the test, so a differing case reports its value, flag
            // and messages together before the loop ends.
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(covered, 2000);  // the comparison is about plans, not about the text evaluation
}

}  // namespace
