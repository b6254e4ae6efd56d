// The operator table's names, priorities and kinds as constants, and the facts about them that
// the fast engine's accelerators rely on, worked out at compile time. operator_tables.cpp checks
// that its rows are these; an accelerator states each fact it relies on with a static_assert
// that names it, so that a change of the table that breaks a fact stops the build there.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/operator_tables.h"

struct VocabularyRow {
    std::string_view name;
    std::int32_t priority;
    std::int32_t kind;
};

inline constexpr VocabularyRow VOCABULARY[OP_ROWS_FILLED] = {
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

namespace vocabulary {

// Every function takes one argument (its kind is OP_PREFIX) and is of priority 3, the first pass.
constexpr bool everyFunctionTakesOneArgumentInTheFirstPass() {
    for (const VocabularyRow& row : VOCABULARY) {
        if (row.kind != OP_BINARY && (row.kind != OP_PREFIX || row.priority != 3)) return false;
    }
    return true;
}

// No name begins with any of `bytes`, and none ends with one.
constexpr bool noNameBeginsOrEndsWithAny(std::string_view bytes) {
    for (const VocabularyRow& row : VOCABULARY) {
        if (bytes.find(row.name.front()) != std::string_view::npos) return false;
        if (bytes.find(row.name.back()) != std::string_view::npos) return false;
    }
    return true;
}

// The longest name's length.
constexpr std::int32_t longestName() {
    std::size_t longest = 0;
    for (const VocabularyRow& row : VOCABULARY)
        longest = row.name.size() > longest ? row.name.size() : longest;
    return static_cast<std::int32_t>(longest);
}

// Every name fits the operator table's 32-byte name field, and no two are the same.
constexpr bool namesFitAndDiffer() {
    for (std::size_t a = 0; a < std::size(VOCABULARY); ++a) {
        if (VOCABULARY[a].name.empty() || VOCABULARY[a].name.size() > 31) return false;
        for (std::size_t b = a + 1; b < std::size(VOCABULARY); ++b) {
            if (VOCABULARY[a].name == VOCABULARY[b].name) return false;
        }
    }
    return true;
}

}  // namespace vocabulary
