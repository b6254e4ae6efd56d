// The vocabulary tables as initTables leaves them.
#include <bit>
#include <cstdint>
#include <cstring>

#include "tests/engine/engine_test_support.h"

namespace {

using EngineOperatorTables = EngineTest;

TEST_F(EngineOperatorTables, RowsKeepTheirNumbersPrioritiesAndKinds) {
    struct Row {
        const char* name;
        int priority;
        int kind;
    };
    const Row rows[] = {{"+", 1, 1},      {"-", 1, 1},      {"*", 2, 1},      {"/", 2, 1},
                        {"^", 3, 1},      {"div", 2, 1},    {"mod", 2, 1},    {"cos", 3, 2},
                        {"sin", 3, 2},    {"arccos", 3, 2}, {"arcsin", 3, 2}, {"round", 3, 2},
                        {"abs", 3, 2},    {"tg", 3, 2},     {"ctg", 3, 2},    {"arctg", 3, 2},
                        {"arcctg", 3, 2}, {"~", 3, 2},      {"==", 2, 1},     {"&&", 2, 1},
                        {"||", 2, 1},     {"!=", 2, 1},     {"exp", 3, 2},    {"ln", 3, 2},
                        {"!", 3, 2},      {"rad", 3, 2},    {"deg", 3, 2}};
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        const OperatorEntry& entry = g_operatorTable.rows[r];
        if (r < 27) {
            EXPECT_STREQ(entry.name, rows[r].name) << r;
            EXPECT_EQ(entry.priority, rows[r].priority) << r;
            EXPECT_EQ(entry.kind, rows[r].kind) << r;
        } else {
            EXPECT_STREQ(entry.name, "") << r;
            EXPECT_EQ(entry.priority, 0) << r;
            EXPECT_EQ(entry.kind, 0) << r;
        }
    }
}

TEST_F(EngineOperatorTables, ConstantsArePiAndEInSinglePrecision) {
    EXPECT_STREQ(g_constantTable.names[0], "Pi");
    EXPECT_STREQ(g_constantTable.names[1], "e");
    // The single-precision value just below the one nearest to pi.
    EXPECT_EQ(g_constantTable.values[0], std::bit_cast<float>(std::uint32_t{0x40490FDA}));
    EXPECT_EQ(g_constantTable.values[1], 2.7182817f);
    for (int s = 2; s < CONSTANT_SLOTS; ++s) {
        EXPECT_STREQ(g_constantTable.names[s], "");
        EXPECT_EQ(g_constantTable.values[s], 0.0f);
    }
}

TEST_F(EngineOperatorTables, NamesAreCaseSensitive) {
    for (const char* name : {"pi", "PI", "E", "Sin", "COS"}) {
        const ExprText text = makeExprText(name);
        EXPECT_EQ(matchOperatorAt(text, 0), -1) << name;
        for (int s = 0; s < CONSTANT_SLOTS; ++s) EXPECT_STRNE(g_constantTable.names[s], name);
    }
}

}  // namespace
