// What the literal engine tells its observer: the steps of a few formulas, checked by hand
// against the rules, and on random formulas, that the steps end where the fast engine does.
#include <bit>
#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "engine/literal/literal_engine.h"
#include "engine/literal/step_observer.h"
#include "tests/engine/engine_test_support.h"

namespace {

// The shortest text that reads back as the value, without an exponent.
std::string shortestNumber(double value) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return {text, written.ptr};
}

std::string part(const ExprText& text, std::int32_t begin, std::int32_t end) {
    return std::string(text.chars + begin, text.chars + end);
}

// The text with the part a step wrote in square brackets.
std::string marked(const literal::Rewrite& after) {
    if (!after.fitted) return "refused";
    const std::string text = after.text.chars;
    return text.substr(0, after.begin) + "[" + part(after.text, after.begin, after.end) + "]" +
           text.substr(after.end);
}

// Each report as one line of plain words.
class StepLog : public literal::StepObserver {
  public:
    std::vector<std::string> lines;

    void textPrepared(literal::PreparedText stage, const ExprText& text) override {
        static const char* const NAMES[] = {"blanks", "constants", "variable", "blanks again"};
        lines.push_back(std::string(NAMES[static_cast<int>(stage)]) + ": " + text.chars);
    }
    void groupTaken(const ExprText& text, std::int32_t begin, std::int32_t end,
                    bool function) override {
        lines.push_back(std::string(function ? "function group " : "group ") +
                        part(text, begin, end));
    }
    void groupSpliced(double value, const literal::Rewrite& after) override {
        lines.push_back("spliced " + shortestNumber(value) + ": " + marked(after));
    }
    void flatBegun(const ExprText& text) override {
        lines.push_back(std::string("flat ") + text.chars);
    }
    void signRead(const literal::Rewrite& after) override {
        lines.push_back("sign: " + marked(after));
    }
    void binaryStep(const literal::BinaryStep& s) override {
        const char* name = g_operatorTable.rows[s.row].name;
        lines.push_back(std::string(s.left) + " " + name + " " + s.right + " -> " +
                        shortestNumber(s.a) + " " + name + " " + shortestNumber(s.b) + " = " +
                        shortestNumber(s.value) + ": " + marked(s.after));
    }
    void functionBegun(std::int32_t row, const ExprText& text, std::int32_t begin,
                       std::int32_t end) override {
        lines.push_back(std::string("function ") + g_operatorTable.rows[row].name + ": " +
                        part(text, begin, end));
    }
    void functionStep(const literal::FunctionStep& s) override {
        const std::string name = g_operatorTable.rows[s.row].name;
        if (!s.applied) {
            lines.push_back(name + " skipped, " + std::to_string(s.arguments) + " arguments");
        } else {
            lines.push_back(name + "(" + shortestNumber(s.first) +
                            ") = " + shortestNumber(s.value) + ": " + marked(s.after));
        }
    }
    void flatEnded(const ExprText& text, double value) override {
        lines.push_back(std::string("read ") + text.chars + " = " + shortestNumber(value));
    }
    void messageAppended(const char* message, bool kept) override {
        lines.push_back(std::string(kept ? "message " : "message dropped ") + message);
    }
    void pointFailed(literal::NoValueCause cause) override {
        static const char* const NAMES[] = {"computation", "not finite", "text full"};
        lines.push_back(std::string("no value: ") + NAMES[static_cast<int>(cause)]);
    }
};

std::vector<std::string> stepsOf(const std::string& formula, const char* x) {
    std::strcpy(g_varValueText, x);
    StepLog log;
    literal::Context context{&log};
    literal::evaluateFormula(context, makeExprText(formula.c_str()));
    return log.lines;
}

struct StepCase {
    std::string formula;
    const char* x;
    std::vector<std::string> steps;
};

using LiteralStepObserver = EngineTest;

TEST_F(LiteralStepObserver, StepsOfHandCheckedFormulas) {
    const std::string count = countMessage("sin");
    const StepCase cases[] = {
        // A constant: its number text is the whole formula, which is read.
        {"Pi",
         "0",
         {"blanks: Pi", "constants: 3.141593", "variable: 3.141593", "blanks again: 3.141593",
          "flat 3.141593", "read 3.141593 = 3.141593"}},
        // x goes in as its value text in brackets; the group's negative value comes back as a
        // number text with "?", which the power reads as -1.
        {"2^ x",
         "-1",
         {"blanks: 2^x", "constants: 2^x", "variable: 2^(-1)", "blanks again: 2^(-1)", "group (-1)",
          "flat -1", "sign: [0]-1", "0 - 1 -> 0 - 1 = -1: [?1.000000]", "read -1.000000 = -1",
          "spliced -1: 2^[?1.000000]", "flat 2^?1.000000",
          "2 ^ ?1.000000 -> 2 ^ -1 = 0.5: [0.500000]", "read 0.500000 = 0.5", "flat 0.500000",
          "read 0.500000 = 0.5"}},
        // Innermost first: the group of x, then cos with its list, then sin; every level of the
        // reduction ends by reading the text that is left.
        {"sin(cos(x))",
         "0",
         {"blanks: sin(cos(x))",
          "constants: sin(cos(x))",
          "variable: sin(cos((0)))",
          "blanks again: sin(cos((0)))",
          "group (0)",
          "flat 0",
          "read 0 = 0",
          "spliced 0: sin(cos([0.000000]))",
          "function group cos(0.000000)",
          "flat cos(0.000000)",
          "function cos: cos(0.000000)",
          "flat 0.000000",
          "read 0.000000 = 0",
          "cos(0) = 1: [1.000000]",
          "read 1.000000 = 1",
          "spliced 1: sin([1.000000])",
          "function group sin(1.000000)",
          "flat sin(1.000000)",
          "function sin: sin(1.000000)",
          "flat 1.000000",
          "read 1.000000 = 1",
          "sin(1) = 0.8414709848078965: [0.841471]",
          "read 0.841471 = 0.841471",
          "spliced 0.841471: [0.841471]",
          "flat 0.841471",
          "read 0.841471 = 0.841471",
          "flat 0.841471",
          "read 0.841471 = 0.841471",
          "flat 0.841471",
          "read 0.841471 = 0.841471",
          "flat 0.841471",
          "read 0.841471 = 0.841471"}},
        // Brackets that do not balance: the message, and nothing is evaluated.
        {"(x",
         "0",
         {"blanks: (x", "constants: (x", "variable: ((0)", "blanks again: ((0)",
          "message " + bracketMessage()}},
        // Two arguments for sin: both are evaluated, the count fails, the name stays unapplied
        // and the text that begins with it reads 0. The x before "," is not standalone, so it
        // stays a name too, and reads 0.
        {"sin(x,1)",
         "0",
         {"blanks: sin(x,1)", "constants: sin(x,1)", "variable: sin(x,1)", "blanks again: sin(x,1)",
          "function group sin(x,1)", "flat sin(x,1)", "function sin: sin(x,1)", "flat x",
          "read x = 0", "flat 1", "read 1 = 1", "message " + count, "sin skipped, 2 arguments",
          "read sin(x,1) = 0", "spliced 0: [0.000000]", "flat 0.000000", "read 0.000000 = 0",
          "flat 0.000000", "read 0.000000 = 0"}},
        // 1/10000000 is written back as 0.000000, so the division that follows is by 0: the
        // point has no value, for the division and for its infinite value, and "inf" reads 0.
        {"1/(x/10000000)",
         "1",
         {"blanks: 1/(x/10000000)",
          "constants: 1/(x/10000000)",
          "variable: 1/((1)/10000000)",
          "blanks again: 1/((1)/10000000)",
          "group (1)",
          "flat 1",
          "read 1 = 1",
          "spliced 1: 1/([1.000000]/10000000)",
          "group (1.000000/10000000)",
          "flat 1.000000/10000000",
          "1.000000 / 10000000 -> 1 / 10000000 = 0.0000001: [0.000000]",
          "read 0.000000 = 0",
          "spliced 0: 1/[0.000000]",
          "flat 1/0.000000",
          "no value: computation",
          "no value: not finite",
          "1 / 0.000000 -> 1 / 0 = inf: [inf]",
          "read inf = 0",
          "flat inf",
          "read inf = 0",
          "flat inf",
          "read inf = 0"}},
        // A name without brackets takes the byte after it for its "(": the list runs to the
        // end. Its count fails, so the name stays; after the "*" step it stands at index 0 and
        // steps again at once, in the pass of "*", skipped again because the call's count failed.
        {"sin1,2*3",
         "0",
         {"blanks: sin1,2*3", "constants: sin1,2*3", "variable: sin1,2*3", "blanks again: sin1,2*3",
          "flat sin1,2*3", "function sin: sin1,2*3", "flat ", "read  = 0", "flat 2*3",
          "2 * 3 -> 2 * 3 = 6: [6.000000]", "read 6.000000 = 6", "message " + count,
          "sin skipped, 2 arguments", "1,2 * 3 -> 1 * 3 = 3: sin[3.000000]",
          "function sin: sin3.000000", "flat .000000", "read .000000 = 0",
          "sin skipped, 1 arguments", "read sin3.000000 = 0"}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE("formula «" + c.formula + "» at x «" + c.x + "»");
        EXPECT_EQ(stepsOf(c.formula, c.x), c.steps);
    }
}

TEST_F(LiteralStepObserver, AMessageThatDoesNotFitIsToldAsDropped) {
    std::string formula;
    for (int k = 0; k < 24; ++k) formula += "sin(1,2)+";
    const std::vector<std::string> steps = stepsOf(formula + "1", "0");
    int kept = 0;
    int dropped = 0;
    for (const std::string& step : steps) {
        if (step == "message " + countMessage("sin")) ++kept;
        if (step == "message dropped " + countMessage("sin")) ++dropped;
    }
    EXPECT_EQ(kept, 22);  // 22 messages of 45 bytes fill 990 of the 1023 characters
    EXPECT_EQ(dropped, 2);
}

TEST_F(LiteralStepObserver, ARewritePastTheCapacityIsToldAsRefused) {
    // Each "(9)" becomes a number text of eight characters: the third no longer fits.
    const std::string formula = "(9)" + std::string(1000, '+') + "(9)(9)(9)";
    const std::vector<std::string> steps = stepsOf(formula, "0");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[steps.size() - 2], "no value: text full");
    EXPECT_EQ(steps.back(), "spliced 9: refused");
}

// The value, flag and messages that the reports add up to: the messages told as kept, the flag
// told at least once, and the value that the last reading at the top gave (0 when the reduction
// ended without one: brackets that do not balance, or a group that did not fit). Each flat
// evaluation's steps are checked to follow on from one another.
class OutcomeOfSteps : public literal::StepObserver {
  public:
    std::string errors;
    bool failed = false;
    double value = 0.0;
    bool chained = true;

    void groupTaken(const ExprText&, std::int32_t, std::int32_t, bool) override { ++depth_; }
    void groupSpliced(double, const literal::Rewrite& after) override {
        --depth_;
        if (!after.fitted) value = 0.0;
    }
    void flatBegun(const ExprText& text) override { texts_.push_back(text.chars); }
    void signRead(const literal::Rewrite& after) override { follow(after); }
    void binaryStep(const literal::BinaryStep& step) override { follow(step.after); }
    void functionBegun(std::int32_t, const ExprText& text, std::int32_t, std::int32_t) override {
        // The function's text is the one its flat evaluation is at.
        if (texts_.empty() || texts_.back() != text.chars) chained = false;
        ++depth_;
    }
    void functionStep(const literal::FunctionStep& step) override {
        --depth_;
        follow(step.after);
    }
    void flatEnded(const ExprText& text, double read) override {
        // The last step's text, with a leading "?" now read as "-".
        std::string expected = texts_.back();
        if (!expected.empty() && expected[0] == '?') expected[0] = '-';
        if (expected != text.chars) chained = false;
        texts_.pop_back();
        if (depth_ == 0) value = read;
    }
    void messageAppended(const char* message, bool kept) override {
        if (kept) errors += message;
    }
    void pointFailed(literal::NoValueCause) override { failed = true; }

  private:
    void follow(const literal::Rewrite& after) {
        if (texts_.empty()) {
            chained = false;
            return;
        }
        texts_.back() = after.text.chars;
    }

    std::int32_t depth_ = 0;
    std::vector<std::string> texts_;
};

TEST_F(LiteralStepObserver, StepsOfRandomFormulasEndWhereTheFastEngineEnds) {
    const char* const tokens[] = {
        "x", "x",   "1",   "2",  "0.5", "10",     "Pi",   "e",         "+",      "-",   "*",
        "/", "^",   "(",   "(",  ")",   ")",      ",",    "sin",       "cos",    "ln",  "!",
        "~", "mod", "div", "==", "&&",  "||",     "abs",  "round",     "arcsin", "tg",  "ctg",
        "?", " ",   "exp", "!=", "deg", "arcctg", "9^99", "0.0000001", "sin(",   "ln(",
    };
    const char* const values[] = {"0", "-3.000000", "0.5", "1", "Pi", "1 + 1", "-0.000001", "x"};
    std::mt19937 random(2121);
    int withMessages = 0;
    int withoutValue = 0;
    for (int n = 0; n < 10000; ++n) {
        std::string formula;
        const int length = 1 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        const char* x = values[random() % std::size(values)];

        std::strcpy(g_varValueText, x);
        g_errorText[0] = 0;
        g_pointFailed = 0;
        OutcomeOfSteps steps;
        literal::Context context{&steps};
        literal::evaluateFormula(context, makeExprText(formula.c_str()));
        g_pointFailed = 0;
        engineChoice() = ENGINE_FAST;
        const Outcome fast = runFormula(formula, x);

        SCOPED_TRACE("formula «" + formula + "» at x «" + x + "»");
        ASSERT_TRUE(steps.chained);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(steps.value),
                  std::bit_cast<std::uint64_t>(fast.value));
        ASSERT_EQ(steps.failed, fast.flag != 0);
        ASSERT_EQ(steps.errors, fast.errors);
        withMessages += !fast.errors.empty();
        withoutValue += fast.flag != 0;
    }
    // The corpus reaches both kinds of failure often enough to mean something.
    EXPECT_GT(withMessages, 1000);
    EXPECT_GT(withoutValue, 1000);
}

}  // namespace
