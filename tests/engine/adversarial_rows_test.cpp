// Every adversarial row of the engine benchmark against the literal engine, each at the stage
// the benchmark runs it at: the texts on which the speed layers' proofs act are the ones the
// fuzzer's budget cannot finish, so they are compared here, with no limit on the literal work.
#include <bit>
#include <ostream>
#include <string>
#include <vector>

#include "bench/engine/formula_corpus.h"
#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

// A row by its name, not its kilobyte of bytes (found by GoogleTest next to the row's type).
void PrintTo(const AdversarialFormula& row, std::ostream* out);
void PrintTo(const AdversarialFormula& row, std::ostream* out) {
    *out << row.name;
}

namespace {

Outcome rowOutcome(const AdversarialFormula& row, bool literalEngine) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    std::strcpy(g_varValueText, row.xText.c_str());
    return runOn(row.text, [&](ExprText& t) {
        if (row.flatStage) return literalEngine ? literal::evaluateFlat(t) : evaluateFlat(t);
        return literalEngine ? literal::evaluateFormula(t) : evaluateFormula(t);
    });
}

class EngineAdversarialRows : public ::testing::TestWithParam<AdversarialFormula> {
  protected:
    void SetUp() override {
        resetEngineState();
        engineChoice() = ENGINE_FAST;
    }
};

TEST_P(EngineAdversarialRows, SameOutcomeAsTheLiteralEngine) {
    const Outcome want = rowOutcome(GetParam(), true);
    const Outcome got = rowOutcome(GetParam(), false);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value), std::bit_cast<std::uint64_t>(want.value));
    EXPECT_EQ(got.flag, want.flag);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.errors, want.errors);
}

INSTANTIATE_TEST_SUITE_P(BenchRows, EngineAdversarialRows,
                         ::testing::ValuesIn(adversarialFormulas()), [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 const bool plain = (c >= 'a' && c <= 'z') ||
                                                    (c >= 'A' && c <= 'Z') ||
                                                    (c >= '0' && c <= '9');
                                 if (!plain) c = '_';
                             }
                             return name;
                         });

}  // namespace
