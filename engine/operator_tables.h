// The formula vocabulary: binary operators and prefix functions, and the named constants.
#pragma once

#include <cstdint>
#include <limits>

constexpr std::int32_t OP_BINARY = 1;
constexpr std::int32_t OP_PREFIX = 2;  // a function of one argument
constexpr int OPERATOR_ROWS = 50;
constexpr int CONSTANT_SLOTS = 50;

// The filled rows by name. A row's number is its operator's identity: the matchers give it, and
// it selects the row's computation. The rows from OP_ROWS_FILLED on stay empty.
enum OperatorRow : std::int32_t {
    OP_ROW_PLUS = 0,        // "+"
    OP_ROW_MINUS = 1,       // "-"
    OP_ROW_TIMES = 2,       // "*"
    OP_ROW_DIVIDE = 3,      // "/"
    OP_ROW_POWER = 4,       // "^"
    OP_ROW_DIV = 5,         // "div"
    OP_ROW_MOD = 6,         // "mod"
    OP_ROW_COS = 7,         // "cos"
    OP_ROW_SIN = 8,         // "sin"
    OP_ROW_ARCCOS = 9,      // "arccos"
    OP_ROW_ARCSIN = 10,     // "arcsin"
    OP_ROW_ROUND = 11,      // "round"
    OP_ROW_ABS = 12,        // "abs"
    OP_ROW_TG = 13,         // "tg"
    OP_ROW_CTG = 14,        // "ctg"
    OP_ROW_ARCTG = 15,      // "arctg"
    OP_ROW_ARCCTG = 16,     // "arcctg"
    OP_ROW_NOT = 17,        // "~"
    OP_ROW_EQUAL = 18,      // "=="
    OP_ROW_AND = 19,        // "&&"
    OP_ROW_OR = 20,         // "||"
    OP_ROW_NOT_EQUAL = 21,  // "!="
    OP_ROW_EXP = 22,        // "exp"
    OP_ROW_LN = 23,         // "ln"
    OP_ROW_FACTORIAL = 24,  // "!"
    OP_ROW_RAD = 25,        // "rad"
    OP_ROW_DEG = 26,        // "deg"
    OP_ROWS_FILLED = 27,
};

// No bound on the magnitude of a row's value.
constexpr double OP_NO_BOUND = std::numeric_limits<double>::infinity();

// One row of the vocabulary with everything the evaluation relies on about it: initTables fills
// the operator table from the first three columns, applyBinary and applyFunction call the
// computations, and the flag bound relies on the bound and flag columns.
struct OperatorFacts {
    const char* name;
    std::int32_t priority;
    std::int32_t kind;
    double (*binary)(double a, double b);  // the computation of an OP_BINARY row, else null
    double (*function)(double v);          // that of a function row on its first argument
    // Every finite operand (or pair of operands) gives a finite value of at most this magnitude.
    double bound;
    bool maySetFlag;  // the computation itself may set g_pointFailed
};

// Rows 0 to OP_ROWS_FILLED - 1, by row number; the matchers only ever give these rows.
extern const OperatorFacts OPERATOR_FACTS[OP_ROWS_FILLED];

struct OperatorEntry {
    char name[32];
    std::int32_t priority;
    std::int32_t kind;
};

struct OperatorTable {
    OperatorEntry rows[OPERATOR_ROWS];
};

struct ConstantTable {
    char names[CONSTANT_SLOTS][1024];
    float values[CONSTANT_SLOTS];
};

extern OperatorTable g_operatorTable;
extern ConstantTable g_constantTable;

// Fills rows 0..26 and constant slots 0..1; called once at start-up.
void initTables();
