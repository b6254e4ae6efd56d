// The engine as every program starts it: the tables filled and the variable named x.
#pragma once

#include <cstring>

#include "engine/name_substitution.h"
#include "engine/operator_tables.h"

inline void startEngine() {
    initTables();
    std::strcpy(g_varName, "x");
}
