// The bound on a chain's flag: what it proves holds when the chain is evaluated, and it proves
// nothing for the shapes and the edges it does not cover.
#include <random>
#include <string>
#include <vector>

#include "engine/fast/accelerators/chain_flag_proof.h"
#include "tests/engine/engine_test_support.h"

namespace {

using EngineChainFlagProof = EngineTest;

// What the proofs keep their thresholds in, owned here as the engine's context owns its own.
FlagBoundState s_state;
PrimitiveCaches s_primitives;

bool proven(const std::string& text) {
    return chainLeavesFlagClear(s_state, s_primitives, text.c_str(),
                                static_cast<std::int32_t>(text.size()));
}

std::string repeated(const std::string& head, const std::string& piece, int times) {
    std::string text = head;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}

bool pieceProven(const std::string& text) {
    return pieceLeavesFlagClear(s_state, s_primitives, text.c_str(),
                                static_cast<std::int32_t>(text.size()));
}

bool evaluationSetsFlag(const std::string& text) {
    g_pointFailed = 0;
    return runFlat(text).flag != 0;
}

TEST_F(EngineChainFlagProof, ProvesOnlyChainsOfOnePriorityOnNumbers) {
    const std::pair<std::string, bool> cases[] = {
        {"5", true},
        {"0.5*1.1*1.1/3", true},
        {"1-5-5+20-1", true},
        {"2*3==6&&1||0!=1", true},
        {"7mod2*3div.5", true},
        {"2^3^0.5", true},
        {"2*?5-?1", true},  // runs of priority 2 joined by steps of priority 1
        {"2*3+4", true},
        {"2*3+4/0", false},
        {"2*3+/1*5", true},  // an empty first operand reads 0
        {"2*3+4*1e400", false},
        {"5+2*3", false},          // the first step is a join: not told
        {"2*3+5\xFF+1*2", false},  // a join after a byte of 0x80 or above may not end a name
        {"2*3+5+1e2*2", true},
        {"2*3-1" + std::string(300, '0') + "*10", false},
        {"1e299*1+9e299*1", false},  // pass 1 keeps the joined values below 1e300 too
        {"1e299*1+1e299*1+1e299*1+1e299*1", false},  // four texts of 300 digits do not fit
        {"1e299*1+1e299*1+1e299*1", true},
        // "*" before a byte of 0x80 or above is no operator for the scan, but it ends a name for
        // the step that looks back for its left operand.
        {"2*3+5*\xFF"
         "7*2",
         false},
        {"2*?5", true},
        {".*2", true},
        {"5/.", false},  // a divisor that reads 0
        {"5/0*2", false},
        {"7div0", false},
        {"7mod0.5", false},  // a divisor that truncates to 0
        {"0^?1", false},
        {"10^298", true},
        {"10^300", false},  // too near the largest value let through
        {"2^3*4", false},
        {"2*", true},  // an empty operand reads 0
        {"2**3", true},
        {"2/", false},
        {"2*?", true},
        {"1e5*2", true},
        {"1.5d1*x* 7", true},  // operands are read as the reading rule reads them
        {"?5*2", false},
        {"-5*2", false},
        {"5*1e400", false},  // an operand beyond the doubles
        {"0*1e400", false},
        {"2*sin3", false},
        {"2 mod 3", true},
        {"sin2", false},
        {"", false},
        {"5*2\xFF", true},
        {std::string(320, '9') + "*1", false},  // a value beyond the doubles
        {"1" + std::string(299, '0') + "*10*10", false},
        {"1" + std::string(299, '0') + "/10*10", true},
        {repeated("1", "/0.001", 99), true},
        {repeated("1", "/0.001", 103), false},  // past the largest double at the last step
        {repeated("1", "+9" + std::string(290, '9'), 3), true},
        {repeated("1", "*1" + std::string(100, '0'), 4), false},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(proven(text), want) << text;
}

TEST_F(EngineChainFlagProof, NearCapacityOnlyWhatFits) {
    // "1*1*1...": the first step writes "1.000000" for "1*1", five bytes more, and from a length
    // of 1019 on that no longer fits. The bound keeps a byte for a sign the value never has.
    for (std::size_t length = 1001; length <= 1023; length += 2) {
        std::string text = "1";
        while (text.size() < length) text += "*1";
        EXPECT_EQ(evaluationSetsFlag(text), length >= 1019) << length;
        EXPECT_EQ(proven(text), length <= 1017) << length;
    }
    // "0-10-0-0...": the first step writes "?10.000000" for "0-10", six bytes more.
    for (std::size_t length = 1002; length <= 1022; length += 2) {
        std::string text = "0-10";
        while (text.size() < length) text += "-0";
        EXPECT_EQ(evaluationSetsFlag(text), length >= 1018) << length;
        EXPECT_EQ(proven(text), length <= 1016) << length;
    }
}

TEST_F(EngineChainFlagProof, SuffixesOfTheLastChainAreDecidedByTheirOwnOperators) {
    // The pieces met after each step of a long chain: ever shorter suffixes of one chain, behind
    // a small or a huge first operand. Each is decided as on its own.
    const std::string chain = repeated("", "*1.1", 200);
    const std::string huge(299, '9');
    for (int k = 200; k >= 0; --k) {
        const std::string suffix = chain.substr(chain.size() - 4 * static_cast<std::size_t>(k));
        EXPECT_TRUE(proven("3" + suffix)) << k;
        // 1e299 * 1.1^k stays below 1e300 up to k = 24.
        EXPECT_EQ(proven(huge + suffix), k <= 24) << k;
    }
}

TEST_F(EngineChainFlagProof, WhatItProvesHolds) {
    // Random chains, each of a few operators and operands drawn for it, among them some it does
    // not know, with operands from 0 to hundreds of digits: so that some grow past the doubles,
    // some past the capacity, some divide by 0. Wherever it proves the flag clear, evaluating
    // leaves it clear.
    // Operators by priority, and then some of every kind, known or not.
    const std::vector<std::string> groups[] = {
        {"+", "-"},
        {"*", "/", "==", "&&", "||", "!=", "mod", "div"},
        {"^"},
        {"+", "*", "^", "mod", "~", "sin", "x"},
        {"*", "/", "+", "-", "mod", "div", "==", "*"},
    };
    const char* operands[] = {"0",    ".",    "1",  "1.1",   "0.5",    "99999", "0.000001",
                              "7.25", "?2.5", "?0", "3.7",   "1.0001", "x",     "1e5",
                              "\xFF", " 7",   "d2", "1.5d1", "1e400"};
    std::mt19937 random(11);
    std::int32_t provenCount = 0;
    std::int32_t joinedCount = 0;  // of runs joined by steps of priority 1
    for (int round = 0; round < 5000; ++round) {
        const std::vector<std::string>& group = groups[round % 5];
        std::string ops[3];
        const char* values[3];
        for (int k = 0; k < 3; ++k) {
            ops[k] = group[random() % group.size()];
            values[k] = operands[random() % 19];
        }
        std::string text = round % 5 == 0 ? std::string(random() % 330, '9') + "1" : "3";
        const int steps = static_cast<int>(random() % 400);
        for (int k = 0; k < steps && text.size() < 1023; ++k) {
            text += ops[random() % 3];
            text += random() % 50 == 0 ? std::string(random() % 40 + 1, '9') : values[random() % 3];
        }
        if (text.size() > 1023) text.resize(1023);
        if (!proven(text)) continue;
        ++provenCount;
        if (round % 5 == 4) ++joinedCount;
        EXPECT_FALSE(evaluationSetsFlag(text)) << text;
    }
    EXPECT_GT(provenCount, 500);
    EXPECT_GT(joinedCount, 100) << provenCount;
}

TEST_F(EngineChainFlagProof, BoundedFunctionsOfChains) {
    // A function whose value is bounded, over a chain, after bytes that begin no name: the flag
    // is the chain's, and what remains reads as a finite number.
    const std::pair<std::string, bool> cases[] = {
        {"270.5round1.1*1.1*1.1", true},
        {"round1", true},  // an empty argument reads 0
        {"!)", true},
        {"!(", false},  // a bracket: not told
        {"12sin15*2+1", true},
        {"12ln5*2", false},  // ln may set the flag
        {"12round5/0", false},
        {"1-round5", false},                        // a name before the function
        {"?1round5", false},                        // "0+" is written before a sign
        {"round(2)*3", false},                      // a list that may end early
        {"1Eround1400", false},                     // "1E" and the value's digits make an exponent
        {std::string(310, '9') + "round1", false},  // digits beyond the doubles
        {std::string(280, '9') + "round1", true},
        {std::string(1008, 'x') + "!112", false},  // 12! does not fit where "!112" stood
        {std::string(1000, 'x') + "!112", true},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(pieceProven(text), want) << text;
    EXPECT_TRUE(evaluationSetsFlag("1Eround1400"));
    EXPECT_TRUE(evaluationSetsFlag(std::string(310, '9') + "round1"));
    EXPECT_TRUE(evaluationSetsFlag(std::string(1008, 'x') + "!112"));
}

TEST_F(EngineChainFlagProof, WhatItProvesOfFunctionsHolds) {
    const char* heads[] = {"", "1", "270.5", "\xFF", " ", "1E", "D", "9.", ".", "x"};
    const char* names[] = {"round", "sin", "!", "~", "arcctg", "ln", "exp", "abs"};
    const char* tokens[] = {"*", "/", "+", "-", "1", "0", "9", ".", "1.1", "(", ")", "e5", "?"};
    std::mt19937 random(23);
    std::int32_t provenCount = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = heads[random() % std::size(heads)];
        text += names[random() % std::size(names)];
        for (int k = static_cast<int>(random() % 30); k > 0; --k) {
            text += tokens[random() % std::size(tokens)];
        }
        if (!pieceProven(text)) continue;
        ++provenCount;
        EXPECT_FALSE(evaluationSetsFlag(text)) << text;
    }
    EXPECT_GT(provenCount, 150);
}

}  // namespace
