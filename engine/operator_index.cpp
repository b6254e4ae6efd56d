// The lookup lists the matchers use, built from the operator table once it is filled.
#include "engine/operator_index.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Turns the operator and constant tables into one shared index, so that a lookup can go from a
// byte of the text straight to the few names that could match there. buildOperatorIndex measures
// the names first, then has buildList sort the rows by first byte and by last byte, and finally
// derives the per-byte masks and flags. The index is a snapshot: a later change to either table
// stays unseen until buildOperatorIndex runs again.
OperatorIndex g_operatorIndex;

namespace {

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
        // Rows without a name must stay out: the last-byte key would read name[n - 1] with n at 0.
        if (g_operatorTable.rows[r].name[0] != 0) rows[count++] = static_cast<std::uint8_t>(r);
    }
    // Rows were gathered in ascending order, so the stable sort leaves equal keys and lengths in
    // row order. The lengths come from the index and must already be filled.
    std::stable_sort(rows, rows + count, [&](std::uint8_t a, std::uint8_t b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return g_operatorIndex.nameLength[a] > g_operatorIndex.nameLength[b];
    });
    int next = 0;
    for (int b = 0; b <= 256; ++b) {
        while (next < count && key(rows[next]) < b) ++next;
        // Candidates for byte b are rows[start[b]] up to, not including, rows[start[b + 1]]; equal
        // bounds mean none. start[256] is the total, so OPERATOR_ROWS must not pass 255.
        start[b] = static_cast<std::uint8_t>(next);
    }
}

}  // namespace

void buildOperatorIndex() {
    OperatorIndex& index = g_operatorIndex;
    index.longestName = 0;
    // Stays -1 when no named row is other than binary.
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
        // Priority p sets bit p - 1: names sharing a first byte with priorities 3 and 5 give 4 |
        // 16 = 20.
        index.priorityMask[static_cast<unsigned char>(row.name[0])] |=
            static_cast<std::uint8_t>(1u << (row.priority - 1));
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
    index.constantCount = 0;
    std::fill(std::begin(index.constantFirstByte), std::end(index.constantFirstByte), false);
    // Slots are listed from the highest down, and substituteConstantsIn takes the first match, so
    // of two equal names the higher slot wins.
    for (int slot = CONSTANT_SLOTS - 1; slot >= 0; --slot) {
        const unsigned char first = static_cast<unsigned char>(g_constantTable.names[slot][0]);
        if (first == 0) continue;
        index.constantSlots[index.constantCount++] = static_cast<std::uint8_t>(slot);
        index.constantFirstByte[first] = true;
    }
}
