// The vocabulary tables as initTables leaves them.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/operator_computations.h"

#include "tests/engine/engine_test_support.h"

namespace {

using EngineOperatorTables = EngineTest;

// A row's place in the list below is its number in the table, so "div", at index 5, must sit in
// row 5. The loop runs over the whole table and not just the filled part, so a stray entry after
// the last operator fails as well.
TEST_F(EngineOperatorTables, RowsKeepTheirNumbersPrioritiesAndKinds) {
    struct Row {
        const char* name;
        int priority;
        int kind;
    };
    // Kind 1 marks a row that takes two operands, kind 2 a function of one. "~" and "!" are
    // therefore functions here, with the same priority 3 as "cos".
    const Row rows[] = {{"+", 1, 1},      {"-", 1, 1},      {"*", 2, 1},      {"/", 2, 1},
                        {"^", 3, 1},      {"div", 2, 1},    {"mod", 2, 1},    {"cos", 3, 2},
                        {"sin", 3, 2},    {"arccos", 3, 2}, {"arcsin", 3, 2}, {"round", 3, 2},
                        {"abs", 3, 2},    {"tg", 3, 2},     {"ctg", 3, 2},    {"arctg", 3, 2},
                        {"arcctg", 3, 2}, {"~", 3, 2},      {"==", 2, 1},     {"&&", 2, 1},
                        {"||", 2, 1},     {"!=", 2, 1},     {"exp", 3, 2},    {"ln", 3, 2},
                        {"!", 3, 2},      {"rad", 3, 2},    {"deg", 3, 2}};
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        const OperatorEntry& entry = g_operatorTable.rows[r];
        // The list holds 27 rows, so this test also keeps rows[r] within its bounds. From row 27
        // on, a table row must have an empty name and zeros.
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

// The comparisons are exact: a constant that is off by one unit in its last place fails, even
// though it would print much the same.
TEST_F(EngineOperatorTables, ConstantsArePiAndEInSinglePrecision) {
    EXPECT_STREQ(g_constantTable.names[0], "Pi");
    EXPECT_STREQ(g_constantTable.names[1], "e");
    // The single-precision value just below the one nearest to pi.
    EXPECT_EQ(g_constantTable.values[0], std::bit_cast<float>(std::uint32_t{0x40490FDA}));
    // This literal is the single-precision value nearest to e, whereas Pi above is one step below
    // its nearest.
    EXPECT_EQ(g_constantTable.values[1], 2.7182817f);
    // Slots after the two constants must stay empty, with value 0.
    for (int s = 2; s < CONSTANT_SLOTS; ++s) {
        EXPECT_STREQ(g_constantTable.names[s], "");
        EXPECT_EQ(g_constantTable.values[s], 0.0f);
    }
}

// Each spelling differs from a table name by case alone: "pi", "PI" and "E" from constants, "Sin"
// and "COS" from functions. All five go through both checks, so none may match an operator at
// position 0 or equal a constant's name.
TEST_F(EngineOperatorTables, NamesAreCaseSensitive) {
    for (const char* name : {"pi", "PI", "E", "Sin", "COS"}) {
        const ExprText text = makeExprText(name);
        EXPECT_EQ(matchOperatorAt(text, 0), -1) << name;
        for (int s = 0; s < CONSTANT_SLOTS; ++s) EXPECT_STRNE(g_constantTable.names[s], name);
    }
}

// Code that picks a row by its OP_ROW_ constant depends on the order in which the table is filled.
// Moving a row without changing its constant makes the name found there differ from the one listed
// here.
TEST_F(EngineOperatorTables, RowConstantsNameTheirRows) {
    struct Named {
        std::int32_t row;
        const char* name;
    };
    const Named rows[] = {
        {OP_ROW_PLUS, "+"},        {OP_ROW_MINUS, "-"},       {OP_ROW_TIMES, "*"},
        {OP_ROW_DIVIDE, "/"},      {OP_ROW_POWER, "^"},       {OP_ROW_DIV, "div"},
        {OP_ROW_MOD, "mod"},       {OP_ROW_COS, "cos"},       {OP_ROW_SIN, "sin"},
        {OP_ROW_ARCCOS, "arccos"}, {OP_ROW_ARCSIN, "arcsin"}, {OP_ROW_ROUND, "round"},
        {OP_ROW_ABS, "abs"},       {OP_ROW_TG, "tg"},         {OP_ROW_CTG, "ctg"},
        {OP_ROW_ARCTG, "arctg"},   {OP_ROW_ARCCTG, "arcctg"}, {OP_ROW_NOT, "~"},
        {OP_ROW_EQUAL, "=="},      {OP_ROW_AND, "&&"},        {OP_ROW_OR, "||"},
        {OP_ROW_NOT_EQUAL, "!="},  {OP_ROW_EXP, "exp"},       {OP_ROW_LN, "ln"},
        {OP_ROW_FACTORIAL, "!"},   {OP_ROW_RAD, "rad"},       {OP_ROW_DEG, "deg"},
    };
    // The list must be as long as the filled part of the table, so a new operator row fails here
    // until it is listed too.
    EXPECT_EQ(std::size(rows), static_cast<std::size_t>(OP_ROWS_FILLED));
    for (const Named& r : rows) EXPECT_STREQ(g_operatorTable.rows[r.row].name, r.name) << r.row;
}

// Each row's computation column fits its kind: binary rows compute on two operands, functions
// on one.
TEST_F(EngineOperatorTables, ComputationColumnFitsTheKind) {
    // OPERATOR_FACTS and g_operatorTable are separate tables joined only by the row number, so the
    // names are compared first. The two pointer checks together demand exactly one computation for
    // each row: binary for kind OP_BINARY, function otherwise.
    for (std::int32_t r = 0; r < OP_ROWS_FILLED; ++r) {
        const OperatorFacts& facts = OPERATOR_FACTS[r];
        EXPECT_STREQ(facts.name, g_operatorTable.rows[r].name) << r;
        EXPECT_EQ(facts.binary != nullptr, facts.kind == OP_BINARY) << r;
        EXPECT_EQ(facts.function != nullptr, facts.kind != OP_BINARY) << r;
    }
}

// Operands from everywhere a computation changes its behaviour: zeros, halves, the edges of
// the 32-bit range and of the factorial, angles, huge and tiny magnitudes, and random values
// of every size.
std::vector<double> sweepValues() {
    // The 26 listed values are doubled by their negatives and followed by 400 random ones, 452 in
    // all. Every one is finite, which the bound check relies on when it takes this vector's size
    // as the end of the finite operands.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-300,
                                  5e-324,
                                  0.5,
                                  1.0,
                                  1.5,
                                  2.0,
                                  2.5,
                                  3.7,
                                  12.0,
                                  13.0,
                                  33.0,
                                  34.0,
                                  1.5707963267948966,
                                  3.141592653589793,
                                  3.1415926,
                                  1e6,
                                  2147483647.0,
                                  2147483647.5,
                                  2147483648.0,
                                  4294967297.0,
                                  9.2e18,
                                  9223372036854775808.0,
                                  1e300,
                                  std::numeric_limits<double>::max()};
    // The count is taken before the loop because the vector grows inside it; testing against
    // values.size() would never end.
    const std::size_t listed = values.size();
    for (std::size_t k = 0; k < listed; ++k) values.push_back(-values[k]);
    // The fixed seed gives the same draws on each run with the same standard library, so a failure
    // can be repeated. Magnitudes reach up to 2^40, with the sign coming from the mantissa.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 40);
    for (int k = 0; k < 400; ++k) values.push_back(std::ldexp(mantissa(random), exponent(random)));
    return values;
}

// What one computation gives, and whether it set the flag.
struct Computed {
    double value;
    bool setFlag;
};

// Runs one row by the path its kind calls for; b is ignored for a function. The flag is global and
// is cleared first, so that a failure left by an earlier call isn't blamed on this one, and
// cleared again afterwards so that nothing leaks into later code.
Computed compute(std::int32_t row, double a, double b) {
    g_pointFailed = 0;
    const double value =
        OPERATOR_FACTS[row].kind == OP_BINARY ? applyBinary(row, a, b) : applyFunction(row, a);
    const Computed result{value, g_pointFailed != 0};
    g_pointFailed = 0;
    return result;
}

// The columns that the speed layers rely on hold for what the computations do: a bounded row
// gives a finite value within its bound for finite operands, and a row that may not set the
// flag never sets it, whatever its operands, infinities and NaN included.
TEST_F(EngineOperatorTables, BoundAndFlagColumnsHoldOnASweep) {
    std::vector<double> values = sweepValues();
    // Taken before the infinities and NaN are added, so an index below it means a finite operand.
    const std::size_t finite = values.size();
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    for (std::int32_t r = 0; r < OP_ROWS_FILLED; ++r) {
        const OperatorFacts& facts = OPERATOR_FACTS[r];
        const bool binary = facts.kind == OP_BINARY;
        for (std::size_t i = 0; i < values.size(); ++i) {
            // A function needs no second operand, so its inner loop runs once, with j at 0. A
            // binary row meets all pairs of the 455 values, 207025 of them.
            for (std::size_t j = 0; j < (binary ? values.size() : 1); ++j) {
                const double a = values[i];
                const double b = values[j];
                const Computed c = compute(r, a, b);
                // Checked for all operands, while the bound below is checked for finite ones only:
                // an infinity may well lead to an infinite or NaN result. ASSERT stops at the
                // first failure, which spares the log thousands of lines for one wrong column.
                if (!facts.maySetFlag) {
                    ASSERT_FALSE(c.setFlag) << facts.name << " " << a << " " << b;
                }
                // A row marked OP_NO_BOUND promises nothing about its size and is skipped. For the
                // others the bound itself is still allowed.
                if (i < finite && (!binary || j < finite) && facts.bound != OP_NO_BOUND) {
                    ASSERT_TRUE(std::isfinite(c.value)) << facts.name << " " << a << " " << b;
                    ASSERT_LE(std::fabs(c.value), facts.bound)
                        << facts.name << " " << a << " " << b;
                }
            }
        }
    }
}

// Every row that is said to be able to set the flag does set it somewhere, except "tg", whose
// cosine is 0 at no double.
TEST_F(EngineOperatorTables, RowsThatMaySetTheFlagDoSetIt) {
    // Infinities and NaN aren't added here, so a row has to set the flag on finite operands to
    // pass.
    const std::vector<double> values = sweepValues();
    for (std::int32_t r = 0; r < OP_ROWS_FILLED; ++r) {
        const OperatorFacts& facts = OPERATOR_FACTS[r];
        if (!facts.maySetFlag || r == OP_ROW_TG) continue;
        const bool binary = facts.kind == OP_BINARY;
        bool sets = false;
        // Both loops test sets, so the search for a row ends at its first operand or pair that
        // raises the flag.
        for (std::size_t i = 0; i < values.size() && !sets; ++i) {
            for (std::size_t j = 0; j < (binary ? values.size() : 1) && !sets; ++j) {
                sets = compute(r, values[i], values[j]).setFlag;
            }
        }
        EXPECT_TRUE(sets) << facts.name;
    }
}

}  // namespace
