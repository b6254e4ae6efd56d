// With no accelerator registered, the fast engine's core makes the literal engine's steps: it
// asks the matchers the same questions about the same texts, in the same order, at every stage
// it runs (the flat evaluation and the bracket reduction), and ends with the same outcome.
#include <bit>
#include <random>
#include <string>
#include <vector>

#include "engine/fast/core/bracket_reduction.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/literal/literal_engine.h"
#include "engine/literal/step_observer.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Runs each formula through one stage of the literal engine and the same stage of the fast core,
// and keeps each matcher question as a direction, a text and a position. literalRun collects them
// through the observer in its Context, coreRun through the matcherLog pointer of the shared
// s_bare. Both clear g_errorText and g_pointFailed first, because runOn copies these globals into
// the Outcome. The test compares the outcomes and then the two records entry by entry, so an extra
// or reordered question shows even where the results agree.
struct Question {
    bool endingAt;
    std::string text;
    std::int32_t pos;
    bool operator==(const Question&) const = default;
};

class LiteralQuestions : public literal::StepObserver {
  public:
    std::vector<Question> questions;
    void matcherAsked(bool endingAt, const ExprText& text, std::int32_t pos) override {
        // The record owns a copy, so later writes to the buffer can't change it. strnlen bounds
        // the read if the first EXPR_TEXT_SIZE - 1 characters hold no terminator.
        questions.push_back(
            {endingAt, std::string(text.chars, strnlen(text.chars, EXPR_TEXT_SIZE - 1)), pos});
    }
};

class CoreQuestions : public MatcherLog {
  public:
    std::vector<Question> questions;
    // The length comes from the caller, so a zero byte inside it would stay in the record, while
    // the literal side's copy ends at the first one.
    void asked(bool endingAt, const char* text, std::int32_t len, std::int32_t pos) override {
        questions.push_back({endingAt, std::string(text, static_cast<std::size_t>(len)), pos});
    }
};

// A context with no accelerator registered: every hook empty (static storage, as the entry's).
EngineContext s_bare;

enum Stage { FLAT, BRACKETS };

struct StageRun {
    Outcome outcome;
    std::vector<Question> asked;
};

StageRun literalRun(Stage stage, const std::string& formula) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    LiteralQuestions questions;
    literal::Context context{&questions};
    const Outcome outcome = runOn(formula, [&](ExprText& t) {
        return stage == FLAT ? literal::evaluateFlat(context, t)
                             : literal::reduceBrackets(context, t);
    });
    return {outcome, questions.questions};
}

StageRun coreRun(Stage stage, const std::string& formula) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    CoreQuestions questions;
    // The log is a local object, but s_bare outlives this call: the pointer has to be cleared
    // again before the return, or it would dangle.
    s_bare.matcherLog = &questions;
    const Outcome outcome = runOn(formula, [&](ExprText& t) {
        return stage == FLAT ? evaluateFlat(s_bare, t) : reduceBrackets(s_bare, t);
    });
    s_bare.matcherLog = nullptr;
    return {outcome, questions.questions};
}

// Skipped names met again, lists that close early or never, signs, full texts, long values,
// and seeded random texts of the language's tokens.
std::vector<std::string> formulas() {
    std::vector<std::string> all = {
        "2+3*4",
        "8/4/2",
        "-2^2",
        "2*-3",
        "+5*3",
        "sin(1,2)",
        "arcsin(1,2)^2",
        "1+sin2,3",
        "(1)+cos1,2",
        "sin(sin(1,2),3)",
        "abs-1*2,3*4,5",
        "5!",
        "!(13)",
        "sin,,1/0*2*3",
        "\xFFsin,,2^3^4",
        "(1+2)*(3+4)",
        "((2))",
        "2^(-1)",
        "2(3)",
        "(2)(3)",
        "10^300+1+1-1,ln10^300+1+1",
        "sin(" + std::string(40, ',') + ")",
        std::string(300, '9') + "*9*9*9",
        "ln0,1,ln0*2",
        "((1)",
        ")(",
    };
    std::string full;
    for (int k = 0; k < 24; ++k) full += "sin1,2";
    all.push_back(full + "!!!!^^ln0^^!!!^^^,!!^^");
    // The comma is listed twice, so it is drawn in 2 of 35 picks and argument lists come up more
    // often.
    const char* tokens[] = {"+",  "-",   "*",   "/",   "^",      "div",    "mod", "==",  "&&",
                            "||", "!=",  "!",   "~",   "0",      "1",      "2",   "7",   ".",
                            "5",  "(",   ")",   ",",   ",",      "sin",    "cos", "tg",  "ctg",
                            "ln", "exp", "abs", "deg", "arcsin", "arcctg", "?",   "\xFF"};
    // The fixed seed and the plain remainder give the same texts on each run; a standard
    // distribution could differ between libraries.
    std::mt19937 random(21);
    for (int n = 0; n < 600; ++n) {
        std::string formula;
        const int length = 1 + static_cast<int>(random() % 16);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        all.push_back(formula);
    }
    return all;
}

class EngineCoreSteps : public EngineTest {};

TEST_F(EngineCoreSteps, TheCoreAloneAsksTheMatchersWhatTheLiteralEngineAsks) {
    // The corpus is 27 written and 600 random texts at 2 stages, 1254 runs, so the bound at the
    // end needs about 80 questions a run on average.
    std::size_t questions = 0;
    for (const std::string& formula : formulas()) {
        for (const Stage stage : {FLAT, BRACKETS}) {
            const StageRun want = literalRun(stage, formula);
            const StageRun got = coreRun(stage, formula);
            SCOPED_TRACE("stage " + std::to_string(stage) + ", input «" + formula + "»");
            // Comparing bits tells 0 from -0 and lets two identical NaNs pass, neither of which a
            // comparison of doubles would do.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.outcome.value),
                      std::bit_cast<std::uint64_t>(want.outcome.value));
            EXPECT_EQ(got.outcome.flag, want.outcome.flag);
            EXPECT_EQ(got.outcome.text, want.outcome.text);
            EXPECT_EQ(got.outcome.errors, want.outcome.errors);
            // This has to stop the test: the loop below indexes got.asked by the size of
            // want.asked and would read past a shorter record.
            ASSERT_EQ(got.asked.size(), want.asked.size());
            for (std::size_t k = 0; k < want.asked.size(); ++k) {
                ASSERT_EQ(got.asked[k], want.asked[k])
                    << "question " << k << ": " << (want.asked[k].endingAt ? "ending at " : "at ")
                    << want.asked[k].pos << " of «" << want.asked[k].text << "»";
            }
            questions += want.asked.size();
        }
    }
    EXPECT_GT(questions, 100000u);  // the corpus asks enough to mean something
}

}  // namespace
