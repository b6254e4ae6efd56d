// What the engine tests share: a fresh engine state per test and the outcome of one call.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/expr_text.h"
#include "engine/fast/core/bracket_reduction.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/name_substitution.h"
#include "engine/numeric_conversions.h"
#include "engine/operator_tables.h"

// Everything one call of the engine leaves behind.
struct Outcome {
    double value;
    int flag;
    std::string text;    // the working text after the call
    std::string errors;  // g_errorText after the call
};

inline std::string countMessage(const char* name) {
    return std::string(cp1251(u8"Неправильное кол-во аргументов в функции ").c_str()) + name + "\n";
}

inline std::string bracketMessage() {
    return cp1251(u8"Не соответсвие скобок\n").c_str();
}

// The engine that runFlat, runBrackets and runFormula run: the fast one, or the literal one when
// the environment variable VERTLAN_TEST_ENGINE is "literal" (CTest runs the outcome tables once
// with each).
inline EngineChoice engineUnderTest() {
    const char* engine = std::getenv("VERTLAN_TEST_ENGINE");
    return engine != nullptr && std::strcmp(engine, "literal") == 0 ? ENGINE_LITERAL : ENGINE_FAST;
}

inline void resetEngineState() {
    initTables();
    engineChoice() = engineUnderTest();
    g_errorText[0] = 0;
    g_pointFailed = 0;
    std::strcpy(g_varName, "x");
    g_varValueText[0] = 0;
}

template <typename Call>
Outcome runOn(const std::string& input, Call call) {
    ExprText text = makeExprText(input.c_str());
    const double value = call(text);
    return {value, g_pointFailed, text.chars, g_errorText};
}

inline Outcome runFlat(const std::string& input) {
    return runOn(input, [](ExprText& t) { return evaluateFlatStage(t); });
}
inline Outcome runBrackets(const std::string& input) {
    return runOn(input, [](ExprText& t) { return reduceBracketsStage(t); });
}
inline Outcome runFormula(const std::string& input, const char* x) {
    std::strcpy(g_varValueText, x);
    return runOn(input, [](ExprText& t) { return evaluateFormula(t); });
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { resetEngineState(); }
};

// One row of an outcome table; an empty `text` means the text is not checked.
struct OutcomeCase {
    std::string input;
    double value;
    int flag;
    std::string errors;
    std::string text;
};

inline void expectOutcome(const OutcomeCase& c, const Outcome& got) {
    SCOPED_TRACE("input: " + c.input);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.flag, c.flag);
    EXPECT_EQ(got.errors, c.errors);
    if (!c.text.empty()) {
        EXPECT_EQ(got.text, c.text);
    }
}
