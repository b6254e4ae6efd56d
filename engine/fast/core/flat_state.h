// The working state of one flat evaluation, shared by the core's steps and argument evaluation
// (flat_evaluation.cpp) and the argument lists' ends (list_ends.cpp): what the core itself uses,
// nothing that only an accelerator does (what one keeps of a level is its own); and the core's
// interface that the accelerators call: the steps, the argument evaluation, the list ends, the
// rules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/evaluate_formula.h"
#include "engine/expr_text.h"
#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_evaluation.h"
#include "engine/operator_index.h"
#include "engine/operator_tables.h"

constexpr std::int32_t FLAT_TEXT_CAPACITY = EXPR_TEXT_SIZE - 1;

struct FlatEvaluation {
    EngineContext& c;  // the entry's, which every step and every layer works in
    ExprText& text;
    std::int32_t len;
    bool functionError = false;  // an argument count failed: no further function step is applied
    bool full = false;          // a rewrite did not fit: the point has no value and no step follows
    std::int8_t brackets = -1;  // the text holds a bracket (1), none (0), not looked yet (-1)
    // No ")" stands at or after `bracketFreeFrom` in the version `bracketFreeVersion`.
    std::int32_t bracketFreeFrom = 0;
    std::uint32_t bracketFreeVersion = ~0u;
    // No "(" stands at or after `openFreeFrom` in the version `openFreeVersion`.
    std::int32_t openFreeFrom = 0;
    std::uint32_t openFreeVersion = ~0u;
    bool inArgument = false;  // the text is an argument's copy: its outcome is value and flag alone
    std::uint32_t version = 0;  // counts the rewrites of the text
    // The last rewrite's number text stands in [rewriteBegin, rewriteEnd).
    std::int32_t rewriteBegin = 0;
    std::int32_t rewriteEnd = 0;
    double rewriteValue = 0.0;  // the value whose number text the last rewrite wrote
    // No comma stands in [commaFreeFrom, commaFreeTo) in the version `commaVersion`; at
    // commaFreeTo stands one when commaFreeToIsComma.
    std::uint32_t commaVersion = ~0u;
    std::int32_t commaFreeFrom = 0;
    std::int32_t commaFreeTo = 0;
    bool commaFreeToIsComma = false;
    // Tells this evaluation from every other one that the same storage held: what is kept for
    // one text is kept by its serial and version.
    std::uint32_t serial = 0;
};

// The names a pass skipped before where it stands, in the order met, listed above those of the
// passes it was called from (CoreState::skipped).
struct SkippedNames {
    CoreState& core;
    std::int32_t base;
    bool complete = true;  // every name the pass skipped is listed
    explicit SkippedNames(CoreState& c) : core(c), base(c.skippedTop) {}
    SkippedNames(const SkippedNames&) = delete;
    SkippedNames& operator=(const SkippedNames&) = delete;
    ~SkippedNames() { core.skippedTop = base; }
    void add(std::int32_t at, std::int32_t row) {
        if (core.skippedTop == SKIPPED_CAPACITY) {
            complete = false;
        } else {
            core.skipped[core.skippedTop++] = {static_cast<std::int16_t>(at),
                                               static_cast<std::int16_t>(row)};
        }
    }
};

inline void setPointFailed() {
    g_pointFailed = 1;
}

// The row of the longest name that begins at index i of the text of f, or -1: the matcher, asked
// as the rule asks it (and told to the matcher log, where one is set).
inline std::int32_t nameAt(const FlatEvaluation& f, std::int32_t i) {
    if (f.c.matcherLog != nullptr) f.c.matcherLog->asked(false, f.text.chars, f.len, i);
    return matchOperatorAtIn(f.text.chars, f.len, i);
}

// Whether `row` is a function's: a name with an argument list.
inline bool isFunction(std::int32_t row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

// A function of one argument whose name is of the first pass.
inline bool isOneArgumentFunction(std::int32_t row) {
    if (row < 0) return false;
    const OperatorEntry& entry = g_operatorTable.rows[row];
    return entry.kind == OP_PREFIX && entry.priority == 3;
}

inline const char* findComma(const char* begin, const char* end) {
    return static_cast<const char*>(std::memchr(begin, ',', static_cast<std::size_t>(end - begin)));
}

// The first comma in [begin, end) of the text of f, or `end`. The names that a rescan meets
// again ask about ranges that begin in the same comma-free stretch, so the last stretch found
// is kept for the version of the text it was found in.
inline std::int32_t firstComma(FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    if (f.commaVersion == f.version && begin >= f.commaFreeFrom && begin <= f.commaFreeTo &&
        (end <= f.commaFreeTo || f.commaFreeToIsComma)) {
        return std::min(end, f.commaFreeTo);
    }
    const char* s = f.text.chars;
    const char* comma = findComma(s + begin, s + end);
    f.commaVersion = f.version;
    f.commaFreeFrom = begin;
    f.commaFreeTo = comma != nullptr ? static_cast<std::int32_t>(comma - s) : end;
    f.commaFreeToIsComma = comma != nullptr;
    return f.commaFreeTo;
}

// Calls `each(p, q)` for every piece [p, q) of [begin, end), split at every comma.
template <typename Each>
void forEachPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end, Each each) {
    const char* s = f.text.chars;
    for (std::int32_t p = begin;;) {
        const char* comma = findComma(s + p, s + end);
        const std::int32_t q = comma != nullptr ? static_cast<std::int32_t>(comma - s) : end;
        each(p, q);
        if (q >= end) break;
        p = q + 1;
    }
}

// Whether the text holds a bracket; rewrites never bring one in, so it is looked for once.
std::int8_t knowBrackets(FlatEvaluation& f);

// The last index in [begin, end) of s that holds `c`, or begin - 1: eight bytes at a time, since
// the texts searched run to hundreds of bytes.
inline std::int32_t lastIndexOf(const char* s, std::int32_t begin, std::int32_t end, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    std::int32_t at = end;
    while (at - begin >= 8) {
        std::uint64_t word;
        std::memcpy(&word, s + at - 8, sizeof word);
        const std::uint64_t x = word ^ pattern;
        // A byte of x is zero where the text holds c; the test may also flag a byte just above
        // one that is, which the loop below sorts out.
        if (((x - kOnes) & ~x & kHighs) != 0) break;
        at -= 8;
    }
    while (at > begin && s[at - 1] != c) --at;
    return at - 1;
}

// The index just after the last `c` of the text of f, 0 where it holds none. A rewrite may take
// a bracket out with an operand, so callers look again for every version of the text.
inline std::int32_t afterLast(const FlatEvaluation& f, char c) {
    return lastIndexOf(f.text.chars, 0, f.len, c) + 1;
}

// No "(" stands at or after the index this gives, in the current version of the text.
inline std::int32_t openFreeFrom(FlatEvaluation& f) {
    if (f.openFreeVersion != f.version) {
        f.openFreeFrom = afterLast(f, '(');
        f.openFreeVersion = f.version;
    }
    return f.openFreeFrom;
}

// Whether an argument list can end at a ")" in the piece [begin, end) of the text of f: only
// where a "(" stands before a ")" in it. Otherwise every list in it runs to its end, as in a
// piece without brackets (a ")" met before any "(" only raises the depth, and a "(" with no ")"
// after it never closes).
bool pieceCanCloseList(FlatEvaluation& f, std::int32_t begin, std::int32_t end);

// Where the argument list of a function whose bracket character stands at `open` in the text of f
// ends: the index of its closing bracket, or the length of the text.
std::int32_t listCloseFrom(FlatEvaluation& f, std::int32_t open);
// The same by one scan from `open`, as the rule reads, without the table: cheaper for a text that
// asks once a version, as an argument's copy does at its function steps.
std::int32_t scanListClose(const FlatEvaluation& f, std::int32_t open);
// Whether the argument list of a function whose bracket character stands at `open` runs to
// `end` in the piece of the text of f that ends there, with no closing bracket before it.
bool listRunsTo(FlatEvaluation& f, std::int32_t open, std::int32_t end);

// One argument piece [begin, end) of the text of f, which holds no comma: its value, with its
// effect on g_pointFailed.
double evaluateArgument(FlatEvaluation& f, std::int32_t begin, std::int32_t end);
// A piece [src, src + len) evaluated as a whole, from the outcome memo or on a copy of its text:
// its value, with its effect on g_pointFailed.
double evaluatePiece(EngineContext& c, const char* src, std::int32_t len);
// An argument's copy evaluated: a level below the outermost, which shares its caches.
double evaluateArgumentText(EngineContext& c, ExprText& text);

// The plain evaluation's steps that the layers call (flat_evaluation.cpp).
// Function step at index i; returns whether it was applied.
bool functionStep(FlatEvaluation& f, std::int32_t i, std::int32_t row);
// The arguments [begin, end) of a step that will be skipped, evaluated for the flag alone, piece
// by piece.
void evaluateUnusedPieces(FlatEvaluation& f, std::int32_t begin, std::int32_t end);
