// Lookup lists over the operator table, built by initTables, that let the matchers try only the
// rows whose name can begin (or end) with the byte at hand, longest name first.
#pragma once

#include <cstdint>

#include "engine/operator_tables.h"

struct OperatorIndex {
    // Rows whose name begins with byte b: byFirst[firstStart[b]] .. byFirst[firstStart[b+1]-1].
    std::uint8_t firstStart[257];
    std::uint8_t byFirst[OPERATOR_ROWS];
    std::uint8_t lastStart[257];
    std::uint8_t byLast[OPERATOR_ROWS];
    std::int32_t nameLength[OPERATOR_ROWS];
    std::int32_t longestName;           // no matcher looks further than this from its position
    std::int32_t shortestFunctionName;  // -1 when the table holds no function
    // The filled constant slots, from slot 49 down, and the bytes their names begin with: the
    // substitution walk tries a slot only where its first byte stands.
    std::uint8_t constantSlots[CONSTANT_SLOTS];
    std::int32_t constantCount;
    bool constantFirstByte[256];
    // Bit p-1 set: some name of priority p begins with the byte.
    std::uint8_t priorityMask[256];
    bool endsName[256];      // some name ends with the byte
    bool digitEndsName;      // some name ends with a digit or the point
    std::uint8_t digitMask;  // the priorityMask bits of the digits and the point
};

extern OperatorIndex g_operatorIndex;

// Builds the lists from the operator and constant tables; initTables calls it once they are filled.
void buildOperatorIndex();

// The matchers over a text whose length is already known (chars[len] is its terminator); the
// callers inside the engine know it, and a strlen per call would make every scan quadratic.
inline std::int32_t matchOperatorAtIn(const char* s, std::int32_t len, std::int32_t pos) {
    if (pos < 0 || pos >= len) return -1;
    const OperatorIndex& index = g_operatorIndex;
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    for (int k = index.firstStart[c]; k < index.firstStart[c + 1]; ++k) {
        const int r = index.byFirst[k];
        const std::int32_t n = index.nameLength[r];
        if (n > len - pos) continue;
        const char* name = g_operatorTable.rows[r].name;
        int i = 1;
        while (i < n && s[pos + i] == name[i]) ++i;
        // A byte of 0x80 or above right after the name (a Cyrillic letter) rejects it here; at
        // `len` stands the end of the text, whatever byte follows in the buffer.
        if (i == n && (pos + n == len || static_cast<unsigned char>(s[pos + n]) < 0x80)) return r;
    }
    return -1;
}

inline std::int32_t matchOperatorEndingAtIn(const char* s, std::int32_t len, std::int32_t pos) {
    if (pos < 0 || pos >= len) return -1;
    const OperatorIndex& index = g_operatorIndex;
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    for (int k = index.lastStart[c]; k < index.lastStart[c + 1]; ++k) {
        const int r = index.byLast[k];
        const std::int32_t n = index.nameLength[r];
        const std::int32_t first = pos - n + 1;
        if (first < 0) continue;
        const char* name = g_operatorTable.rows[r].name;
        int i = 0;
        while (i < n - 1 && s[first + i] == name[i]) ++i;
        if (i == n - 1 && (first == 0 || static_cast<unsigned char>(s[first - 1]) < 0x80)) return r;
    }
    return -1;
}

// The first index at or after `from` where a name begins, or `len`: where an operand that begins
// at `from` ends.
inline std::int32_t nextNameIn(const char* s, std::int32_t len, std::int32_t from) {
    for (std::int32_t k = from; k < len; ++k) {
        if (g_operatorIndex.priorityMask[static_cast<unsigned char>(s[k])] != 0 &&
            matchOperatorAtIn(s, len, k) != -1) {
            return k;
        }
    }
    return len;
}
