// The two vocabulary tables and the lookup lists the matchers use.
#include "engine/operator_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/operator_index.h"

OperatorTable g_operatorTable;
ConstantTable g_constantTable;
OperatorIndex g_operatorIndex;

namespace {

struct Row {
    const char* name;
    std::int32_t priority;
    std::int32_t kind;
};

// Row numbers are the operators' identities: the flat evaluation selects computations by them.
constexpr Row kRows[] = {
    {"+", 1, OP_BINARY},      {"-", 1, OP_BINARY},      {"*", 2, OP_BINARY},
    {"/", 2, OP_BINARY},      {"^", 3, OP_BINARY},      {"div", 2, OP_BINARY},
    {"mod", 2, OP_BINARY},    {"cos", 3, OP_PREFIX},    {"sin", 3, OP_PREFIX},
    {"arccos", 3, OP_PREFIX}, {"arcsin", 3, OP_PREFIX}, {"round", 3, OP_PREFIX},
    {"abs", 3, OP_PREFIX},    {"tg", 3, OP_PREFIX},     {"ctg", 3, OP_PREFIX},
    {"arctg", 3, OP_PREFIX},  {"arcctg", 3, OP_PREFIX}, {"~", 3, OP_PREFIX},
    {"==", 2, OP_BINARY},     {"&&", 2, OP_BINARY},     {"||", 2, OP_BINARY},
    {"!=", 2, OP_BINARY},     {"exp", 3, OP_PREFIX},    {"ln", 3, OP_PREFIX},
    {"!", 3, OP_PREFIX},      {"rad", 3, OP_PREFIX},    {"deg", 3, OP_PREFIX},
};

// Fills one byte-keyed list: rows grouped by key byte, longest name first, then by row number,
// which is the order in which the first acceptable candidate is also the one the row-by-row
// longest-match search would keep.
void buildList(std::uint8_t (&start)[257], std::uint8_t (&rows)[OPERATOR_ROWS], bool byLastByte) {
    auto key = [&](int r) {
        const char* name = g_operatorTable.rows[r].name;
        std::size_t n = std::strlen(name);
        return static_cast<unsigned char>(byLastByte ? name[n - 1] : name[0]);
    };
    int count = 0;
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        if (g_operatorTable.rows[r].name[0] != 0) rows[count++] = static_cast<std::uint8_t>(r);
    }
    std::stable_sort(rows, rows + count, [&](std::uint8_t a, std::uint8_t b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return g_operatorIndex.nameLength[a] > g_operatorIndex.nameLength[b];
    });
    int next = 0;
    for (int b = 0; b <= 256; ++b) {
        while (next < count && key(rows[next]) < b) ++next;
        start[b] = static_cast<std::uint8_t>(next);
    }
}

void buildIndex() {
    OperatorIndex& index = g_operatorIndex;
    index.longestName = 0;
    index.shortestFunctionName = -1;
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        const OperatorEntry& row = g_operatorTable.rows[r];
        index.nameLength[r] = static_cast<std::int32_t>(std::strlen(row.name));
        index.longestName = std::max(index.longestName, index.nameLength[r]);
        if (row.name[0] != 0 && row.kind != OP_BINARY &&
            (index.shortestFunctionName < 0 || index.nameLength[r] < index.shortestFunctionName)) {
            index.shortestFunctionName = index.nameLength[r];
        }
    }
    buildList(index.firstStart, index.byFirst, false);
    buildList(index.lastStart, index.byLast, true);
    std::fill(std::begin(index.priorityMask), std::end(index.priorityMask), 0);
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        const OperatorEntry& row = g_operatorTable.rows[r];
        if (row.name[0] == 0 || row.priority < 1 || row.priority > 8) continue;
        index.priorityMask[static_cast<unsigned char>(row.name[0])] |=
            static_cast<std::uint8_t>(1u << (row.priority - 1));
    }
    for (int priority = 1; priority <= 3; ++priority) {
        char* bytes = index.passBytes[priority - 1];
        for (int b = 1; b < 256; ++b) {
            if ((index.priorityMask[b] & (1u << (priority - 1))) != 0)
                *bytes++ = static_cast<char>(b);
        }
        *bytes = 0;
    }
    std::fill(std::begin(index.endsName), std::end(index.endsName), false);
    for (int r = 0; r < OPERATOR_ROWS; ++r) {
        const std::int32_t n = index.nameLength[r];
        if (n > 0)
            index.endsName[static_cast<unsigned char>(g_operatorTable.rows[r].name[n - 1])] = true;
    }
    index.digitEndsName = false;
    index.digitMask = 0;
    for (const char* p = "0123456789."; *p != 0; ++p) {
        index.digitEndsName = index.digitEndsName || index.endsName[static_cast<unsigned char>(*p)];
        index.digitMask |= index.priorityMask[static_cast<unsigned char>(*p)];
    }
    // Digits, '.', '?' and the letters of "inf" and "nan".
    index.numberTextMask = 0;
    for (const char* p = "0123456789.?infa"; *p != 0; ++p) {
        index.numberTextMask |= index.priorityMask[static_cast<unsigned char>(*p)];
    }
    index.constantCount = 0;
    std::fill(std::begin(index.constantFirstByte), std::end(index.constantFirstByte), false);
    for (int slot = CONSTANT_SLOTS - 1; slot >= 0; --slot) {
        const unsigned char first = static_cast<unsigned char>(g_constantTable.names[slot][0]);
        if (first == 0) continue;
        index.constantSlots[index.constantCount++] = static_cast<std::uint8_t>(slot);
        index.constantFirstByte[first] = true;
    }
}

}  // namespace

void initTables() {
    std::strcpy(g_constantTable.names[0], "Pi");
    g_constantTable.values[0] = 3.1415925f;
    std::strcpy(g_constantTable.names[1], "e");
    g_constantTable.values[1] = 2.7182817f;
    int r = 0;
    for (const Row& row : kRows) {
        OperatorEntry& entry = g_operatorTable.rows[r++];
        std::strcpy(entry.name, row.name);
        entry.priority = row.priority;
        entry.kind = row.kind;
    }
    buildIndex();
}
