// initTables: the tables filled from the vocabulary's rows, and the operator index built from
// them, once, before anything reads either.
#include <cstring>

#include "engine/operator_index.h"
#include "engine/operator_tables.h"

void initTables() {
    std::strcpy(g_constantTable.names[0], "Pi");
    g_constantTable.values[0] = 3.1415925f;
    std::strcpy(g_constantTable.names[1], "e");
    g_constantTable.values[1] = 2.7182817f;
    int r = 0;
    for (const OperatorFacts& row : OPERATOR_FACTS) {
        OperatorEntry& entry = g_operatorTable.rows[r++];
        std::strcpy(entry.name, row.name);
        entry.priority = row.priority;
        entry.kind = row.kind;
    }
    buildOperatorIndex();
}
