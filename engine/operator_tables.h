// The formula vocabulary: binary operators and prefix functions, and the named constants.
#pragma once

#include <cstdint>

constexpr std::int32_t OP_BINARY = 1;
constexpr std::int32_t OP_PREFIX = 2;
constexpr int OPERATOR_ROWS = 50;
constexpr int CONSTANT_SLOTS = 50;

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
