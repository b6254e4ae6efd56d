// Every speed layer switched off alone, all of them together, and seeded random subsets, against
// the literal algorithm: a switch may change the time an evaluation takes, never its value, flag,
// text or messages.
#include <bit>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/fast/core/engine_layers.h"
#include "engine/literal/literal_engine.h"
#include "tests/engine/engine_test_support.h"

namespace {

// Compares the literal algorithm with the fast engine at three stages while chosen speed layers
// are off. layerChoices builds the sets of switches, and GoogleTest makes one test of each, which
// goes through all of cases(). The switches are one shared setting behind engineLayers(), so the
// test changes it just before the fast call and puts the defaults back right after. run prepares
// the globals that a call reads or writes, and runOn gathers them into the Outcome to compare.
enum Stage { FLAT, BRACKETS, FORMULA };

struct Case {
    std::string formula;
    const char* x;
};

// The error text and the flag are cleared because the Outcome is read from them after the call;
// what the previous case left would otherwise count as this one's. The value of x is handed over
// as text, through g_varValueText.
Outcome run(Stage stage, bool literalAlgorithm, const Case& c) {
    g_errorText[0] = 0;
    g_pointFailed = 0;
    std::strcpy(g_varValueText, c.x);
    return runOn(c.formula, [&](ExprText& t) {
        switch (stage) {
            case FLAT:
                return literalAlgorithm ? literal::evaluateFlat(t) : evaluateFlat(t);
            case BRACKETS:
                return literalAlgorithm ? literal::reduceBrackets(t) : reduceBrackets(t);
            default:
                return literalAlgorithm ? literal::evaluateFormula(t) : evaluateFormula(t);
        }
    });
}

// The shapes each layer is about: chains of skipped names, long argument lists met again,
// running values, bracket levels, full error texts; then random short and repeated texts.
std::vector<Case> cases() {
    std::vector<Case> all;
    std::string full;
    std::string chain;
    for (int k = 0; k < 24; ++k) {
        full += "sin1,2";
        chain += "*1.1";
    }
    // Used whole and also cut at character 50 below, where unmatched brackets go between the first
    // 50 characters and the next 70. The text has to stay at least 50 characters long, or substr
    // throws.
    const std::string found =
        "1!!!!!!!!!!!deg^^!!!!!!!!!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !1&6+8 "
        "!!!!!!! x^deg^^^+\n1!!!!^+^^8 inx^d\x9c\x98==^^^^,^^w1 !deg^^^^e^^^^,^w*!!!!2";
    const std::string shapes[] = {
        "sin1,2+sin1,2+sin1,2",
        "sin,,1/0*2*3",
        "arcsin(1,2)^2^3",
        "(1)+cos1,2",
        "(1)(2)(3)cos1,2^2",
        "\xFFsin,,2^3^4",
        "ln0,1,ln0*2",
        "!!!!!!!!3",
        "abs-1*2,3*4,5",
        "sin(sin(1,2),3)",
        "sin(1)(2)cos(3,4)(5)",
        "2*x^2-3*x+1",
        "sin(2*Pi*x/10)+cos(x)",
        "10^300+1+1-1+x,ln10^300+1+1",
        "sin10" + chain + ",1",
        "sin(" + std::string(40, ',') + ")",
        "((((1+2)*(3+4))))-x",
        found,
        found.substr(0, 50) + "))))))" + found.substr(50, 70),
        found.substr(0, 50) + ")(" + found.substr(50, 70) + ")",
        full + "!!!!^^ln0^^!!!^^^,!!^^",
        full + "!!(!^^!!!^^)^!!^^",
        full + "!!!^^!!~?9!!!^^!!^^^",
    };
    for (const std::string& shape : shapes) {
        for (const char* x : {"0", "-3.000000", "0.5"}) all.push_back({shape, x});
    }
    // The order matters: the long texts below take their head from the first 24 entries
    // (operators, digits, the point, brackets and commas) and their repeated piece from the first
    // 36, which add the function names and x. A new entry in the middle shifts both limits.
    const char* tokens[] = {"+",   "-",      "*",      "/",  "^",   "div",  "mod",   "==",  "&&",
                            "||",  "!=",     "!",      "~",  "0",   "1",    "2",     "3",   "7",
                            ".",   "5",      "(",      ")",  ",",   ",",    "sin",   "cos", "tg",
                            "ctg", "arcsin", "arcctg", "ln", "exp", "abs",  "round", "deg", "x",
                            "x",   "Pi",     "e",      "?",  " ",   "\xFF", "0.5",   "1e3", "("};
    // Besides plain numbers, x gets a name, an expression and an empty text.
    const char* values[] = {"0", "-3.000000", "0.5", "Pi", "1 + 1", ""};
    std::mt19937 random(11);
    for (int n = 0; n < 500; ++n) {
        std::string formula;
        const int length = 1 + static_cast<int>(random() % 14);
        for (int k = 0; k < length; ++k) formula += tokens[random() % std::size(tokens)];
        all.push_back({formula, values[random() % std::size(values)]});
    }
    for (int n = 0; n < 40; ++n) {
        std::string head;
        std::string piece;
        // The head has 0 to 4 tokens and may be empty. The piece has 1 to 4, so it is never empty
        // and the loop that repeats it ends.
        for (int k = static_cast<int>(random() % 5); k > 0; --k) head += tokens[random() % 24];
        for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) piece += tokens[random() % 36];
        std::string formula = head;
        // A limit of 100 to 599 characters. Only whole pieces are added, so the text ends at or
        // just under it: a piece of 7 characters after an empty head gives 98 for a limit of 100.
        const std::size_t length = 100 + random() % 500;
        while (formula.size() + piece.size() <= length) formula += piece;
        all.push_back({formula, "0.5"});
    }
    return all;
}

struct LayerChoice {
    std::string name;
    EngineLayers layers;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of the bytes of the struct.
void PrintTo(const LayerChoice& choice, std::ostream* out) {
    *out << choice.name;
}

std::vector<LayerChoice> layerChoices() {
    std::vector<LayerChoice> choices;
    for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
        EngineLayers layers;
        // The table holds pointers to members, so a layer is switched by its index and a layer
        // added to the table is tested without a change here.
        layers.*ENGINE_LAYER_SWITCHES[k].on = false;
        std::string name = ENGINE_LAYER_SWITCHES[k].name;
        // GoogleTest allows only letters, digits and underscores in the name of a parameterized
        // test.
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        choices.push_back({name + "_off", layers});
    }
    choices.push_back({"all_off", allLayersOff()});
    // Layers off in combinations: a proof may lean on what another layer keeps, and a subset
    // off shows that none does. Seeded, so that a failing subset is named the same next time.
    std::mt19937 random(18);
    for (int n = 0; n < 12; ++n) {
        EngineLayers layers;
        std::string name = "subset";
        // One draw decides the whole subset, a bit for each layer, so k has to stay below 32. With
        // the low bits 101, layers 0 and 2 are off and the name starts with subset_0_1_0.
        const std::uint32_t bits = random();
        for (std::size_t k = 0; k < ENGINE_LAYER_COUNT; ++k) {
            const bool off = ((bits >> k) & 1u) != 0;
            layers.*ENGINE_LAYER_SWITCHES[k].on = !off;
            name += off ? "_0" : "_1";
        }
        choices.push_back({name, layers});
    }
    return choices;
}

class EngineLayersOff : public ::testing::TestWithParam<LayerChoice> {
  protected:
    void SetUp() override { resetEngineState(); }
    // The setting outlives the test, so the defaults are restored here too, even if a run is left
    // between the two assignments in the test.
    void TearDown() override { engineLayers() = EngineLayers{}; }
};

TEST_P(EngineLayersOff, SameOutcomeAsTheLiteralAlgorithm) {
    // 23 shapes with 3 values each, 500 short texts and 40 long ones make 609 cases, so 1827
    // comparisons for each choice of layers. The engine state is reset once, before the first.
    for (const Case& c : cases()) {
        for (Stage stage : {FLAT, BRACKETS, FORMULA}) {
            const Outcome want = run(stage, true, c);
            engineLayers() = GetParam().layers;
            const Outcome got = run(stage, false, c);
            engineLayers() = EngineLayers{};
            SCOPED_TRACE("stage " + std::to_string(stage) + ", input «" + c.formula + "», x «" +
                         c.x + "»");
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.value),
                      std::bit_cast<std::uint64_t>(want.value));
            EXPECT_EQ(got.flag, want.flag);
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.errors, want.errors);
            if (HasFailure()) return;  // the first difference says enough
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachAloneAllAndSubsets, EngineLayersOff,
                         ::testing::ValuesIn(layerChoices()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
