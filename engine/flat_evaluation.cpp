// Evaluation of a bracket-free formula text by rewriting it, one operator at a time.
#include "engine/flat_evaluation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/cp1251_literal.h"
#include "engine/error_text.h"
#include "engine/evaluate_formula.h"
#include "engine/number_reading.h"
#include "engine/number_text.h"
#include "engine/operator_computations.h"
#include "engine/operator_index.h"
#include "engine/outcome_memo.h"

namespace {

constexpr std::int32_t kTextCapacity = EXPR_TEXT_SIZE - 1;
constexpr std::int32_t kMaskedLength = 64;

FlatMessageLog* s_messageLog = nullptr;
int s_depth = 0;  // nesting of evaluateFlat through function arguments

// A restart met inside an argument's evaluation, whose outcome is stored when the evaluation ends.
struct PendingState {
    MemoKey key;
    std::int32_t place;
};
constexpr std::int32_t kPendingCapacity = 4096;
PendingState s_pending[kPendingCapacity];
std::int32_t s_pendingCount = 0;

// The outcomes of argument pieces of the outermost text, by where they begin: the names that a
// rescan meets again have pieces that end at the same place and are levels of the same chains.
// An entry holds for one version of the text and one end.
struct TopPiece {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t end;
    double value;
    bool setsFlag;
};
TopPiece s_topPieces[EXPR_TEXT_SIZE];
std::uint32_t s_topGeneration = 0;  // a new outermost evaluation empties the table

struct Flat {
    ExprText& text;
    std::int32_t len;
    bool functionError = false;  // an argument count failed: no further function step is applied
    bool full = false;          // a rewrite did not fit: the point has no value and no step follows
    std::int8_t brackets = -1;  // the text holds a bracket (1), none (0), not looked yet (-1)
    bool inArgument = false;  // the text is an argument's copy: its outcome is value and flag alone
    std::uint32_t version = 0;  // counts the rewrites of the text
    // Every piece that follows a comma at or after `cleanComma`, up to the next comma or to
    // `cleanEnd`, was evaluated in the current text without setting the flag (-1: none known).
    std::int32_t cleanComma = -1;
    std::int32_t cleanEnd = -1;
    // The last argument piece evaluated in the current text, by position.
    std::int32_t pieceBegin = -1;
    std::int32_t pieceEnd = -1;
    double pieceValue = 0.0;
    bool pieceSetsFlag = false;
    bool known = false;  // a restart met a state whose outcome is known: `knownValue`
    double knownValue = 0.0;
};

void setPointFailed() {
    g_pointFailed = 1;
}

// After [begin, end) became `k` characters: the clean pieces that lay wholly after the rewrite
// are unchanged and only moved; those before its end are no longer known.
void keepCleanPieces(Flat& f, std::int32_t begin, std::int32_t end, std::int32_t k) {
    if (f.cleanEnd < 0 || f.cleanEnd <= begin) return;
    if (f.cleanEnd <= end) {
        f.cleanEnd = -1;
        return;
    }
    const std::int32_t shift = k - (end - begin);
    f.cleanEnd += shift;
    if (f.cleanComma >= end) {
        f.cleanComma += shift;
        return;
    }
    const char* s = f.text.chars;
    const char* comma = static_cast<const char*>(
        std::memchr(s + begin + k, ',', static_cast<std::size_t>(f.cleanEnd - begin - k)));
    if (comma == nullptr) {
        f.cleanEnd = -1;
    } else {
        f.cleanComma = static_cast<std::int32_t>(comma - s);
    }
}

// A rewrite that would take the text past its capacity is not made: the point has no value,
// and the call makes no further step (every later step could only meet the same limit), so the
// evaluation still ends with the final reading of what stands in the text.
[[gnu::noinline]] bool replaceRange(Flat& f, std::int32_t begin, std::int32_t end, double value) {
    // A value that is not finite has no place on a curve: such a point has no value. Its text
    // ("inf", "nan", with '?' for '-') begins with no number, so it reads back as 0.
    if (!std::isfinite(value)) setPointFailed();
    char number[330];
    const std::int32_t k = formatNumberText(value, number, sizeof number);
    if (f.len - (end - begin) + k > kTextCapacity) {
        setPointFailed();
        f.full = true;
        return false;
    }
    char* s = f.text.chars;
    std::memmove(s + begin + k, s + end, static_cast<std::size_t>(f.len - end + 1));
    std::memcpy(s + begin, number, static_cast<std::size_t>(k));
    f.len += k - (end - begin);
    keepCleanPieces(f, begin, end, k);
    f.pieceBegin = -1;
    ++f.version;
    return true;
}

void prepend(Flat& f, const char* piece) {
    if (!f.text.insertText(piece, 0)) {
        setPointFailed();
        f.full = true;
        return;
    }
    f.len += static_cast<std::int32_t>(std::strlen(piece));
}

// The phase under which an evaluation's start is kept. A text that begins with no sign and with
// no name of priority 3 is passed over at index 0 and goes on at index 1: its start is the same
// state as a restart of that pass on the same text, and is kept as one.
std::uint8_t startPhase(const char* s, std::int32_t len) {
    if (s[0] == '-' || s[0] == '?') return 0;
    const std::int32_t row = matchOperatorAtIn(s, len, 0);
    return row >= 0 && g_operatorTable.rows[row].priority == 3 ? 0 : 3;
}

// A piece that is evaluated as a whole: from the memo, or on a copy of its text.
[[gnu::noinline]] double evaluatePiece(const char* src, std::int32_t len) {
    if (len == 0) return 0.0;  // the empty text reads 0 and makes no step
    const MemoKey key = makeMemoKey(src, len, startPhase(src, len));
    const MemoHit hit = findOutcome(key);
    if (hit.found) {
        if (hit.setsFlag) setPointFailed();
        return hit.value;
    }
    ExprText copy;
    std::memcpy(copy.chars, src, static_cast<std::size_t>(len));
    copy.chars[len] = 0;
    // The flag is cleared around the call to learn whether this text sets it.
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double value = evaluateFlat(copy);
    const bool setsFlag = g_pointFailed != 0;
    g_pointFailed = before | g_pointFailed;
    rememberOutcome(key, keepKeyText(key), value, setsFlag);
    return value;
}

// What a text made of one function name and its argument gives, from the argument's value: the
// function's value is written as a number text, the scan meets no name in it, and the final
// reading reads it back. A pure function of the row and the value, so it is kept by both.
struct ChainEntry {
    std::uint64_t bits;
    std::int32_t row;  // 0 in an empty entry, which is no function
    double value;      // the number text read back
    bool setsFlag;
    std::int8_t textLength;  // the number text, when it is short enough to keep
    char text[23];
};
constexpr std::uint32_t kChainEntries = 1024;
ChainEntry s_chainCache[kChainEntries] = {};

const ChainEntry& functionOutcome(std::int32_t row, double v) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t mixed =
        (bits ^ (static_cast<std::uint64_t>(row) << 52)) * 0x9E3779B97F4A7C15ull;
    ChainEntry& entry = s_chainCache[mixed >> 54];
    if (entry.row == row && entry.bits == bits) return entry;
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    const double result = applyFunction(row, v);
    if (!std::isfinite(result)) setPointFailed();
    char number[330];
    const std::int32_t k = formatNumberText(result, number, sizeof number);
    // Read back as the final reading does, with the '?' at index 0 made a '-' again.
    const bool negative = number[0] == '?';
    if (negative) number[0] = '-';
    const double value = readOperandSpan(number, number + k);
    if (negative) number[0] = '?';
    if (!std::isfinite(value)) setPointFailed();
    entry.bits = bits;
    entry.row = row;
    entry.value = value;
    entry.setsFlag = g_pointFailed != 0;
    entry.textLength =
        k < static_cast<std::int32_t>(sizeof entry.text) ? static_cast<std::int8_t>(k) : -1;
    if (entry.textLength >= 0) std::memcpy(entry.text, number, static_cast<std::size_t>(k));
    g_pointFailed = before;
    return entry;
}

struct LevelOutcome {
    double value;
    bool setsFlag;
};

LevelOutcome applyChainLevel(std::int32_t row, double v) {
    const ChainEntry& entry = functionOutcome(row, v);
    return {entry.value, entry.setsFlag};
}

bool isChainFunction(std::int32_t row) {
    if (row < 0) return false;
    const OperatorEntry& entry = g_operatorTable.rows[row];
    return entry.kind == 2 && entry.priority == 3;
}

std::int8_t knowBrackets(Flat& f) {
    if (f.brackets < 0) {
        // Rewrites never bring a bracket in, so a text without one stays without.
        const std::size_t n = static_cast<std::size_t>(f.len);
        const char* s = f.text.chars;
        f.brackets = std::memchr(s, '(', n) != nullptr || std::memchr(s, ')', n) != nullptr;
    }
    return f.brackets;
}

// One argument piece [begin, end) of the text of f (it holds no comma), evaluated on a copy of
// its text. In a text without brackets, a piece that begins with a function name is that
// function applied to the rest of the piece after the character taken as its bracket, and so
// on inward: such a chain is followed here without copying its texts, and the same piece met
// again before the text changes is not evaluated again.
bool findTopPiece(const Flat& f, std::int32_t begin, std::int32_t end, double& value) {
    const TopPiece& entry = s_topPieces[begin];
    if (f.inArgument || entry.generation != s_topGeneration || entry.version != f.version ||
        entry.end != end) {
        return false;
    }
    if (entry.setsFlag) setPointFailed();
    value = entry.value;
    return true;
}

void keepTopPiece(const Flat& f, std::int32_t begin, std::int32_t end, double value,
                  bool setsFlag) {
    if (!f.inArgument) s_topPieces[begin] = {s_topGeneration, f.version, end, value, setsFlag};
}

double evaluateArgument(Flat& f, std::int32_t begin, std::int32_t end);

// The rest of a piece's evaluation once its first step, a one-argument function at `at` (past
// the first character), has been made: the piece up to the function with the number text of
// its value in place of the function. Its scan goes on at index 1, where a fresh evaluation of
// the same text passes index 0 over and goes on too, unless a name of the first pass now
// begins there; then, and when the text would not fit, the piece is evaluated as it stands.
[[gnu::noinline]] double finishAfterPrefix(const char* piece, std::int32_t len, std::int32_t at,
                                           std::int32_t row, double v) {
    const ChainEntry& outcome = functionOutcome(row, v);
    if (outcome.setsFlag) setPointFailed();
    char number[330];
    std::int32_t k = outcome.textLength;
    if (k >= 0) {
        std::memcpy(number, outcome.text, static_cast<std::size_t>(k));
        number[k] = 0;
    } else {
        k = formatNumberText(applyFunction(row, v), number, sizeof number);
    }
    if (at + k > kTextCapacity) {
        // The rewrite is not made: the point has no value, and the piece is read as it stands.
        setPointFailed();
        const double value = readOperandSpan(piece, piece + len);
        if (!std::isfinite(value)) setPointFailed();
        return value;
    }
    ExprText rest;
    std::memcpy(rest.chars, piece, static_cast<std::size_t>(at));
    std::memcpy(rest.chars + at, number, static_cast<std::size_t>(k) + 1);
    const std::int32_t front = matchOperatorAtIn(rest.chars, at + k, 0);
    if (front >= 0 && g_operatorTable.rows[front].priority == 3) return evaluatePiece(piece, len);
    return evaluatePiece(rest.chars, at + k);
}

// A piece of a text without brackets whose first step is a one-argument function after a first
// character that begins no step: the function's argument is the rest of the piece, a piece of
// the same text, so it is followed by position, and what remains is a short text of its own
// (see finishAfterPrefix). Gives false when the piece has another shape.
bool evaluateAfterPrefix(Flat& f, std::int32_t begin, std::int32_t end, double& value) {
    const char* s = f.text.chars;
    const std::int32_t len = end - begin;
    if (knowBrackets(f) != 0 || len < 2 || s[begin] == '-' || s[begin] == '?') return false;
    std::int32_t at = -1;
    std::int32_t row = -1;
    for (std::int32_t k = 0; k < len && at < 0; ++k) {
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(s[begin + k])] & 4u) == 0) {
            continue;
        }
        const std::int32_t r = matchOperatorAtIn(s + begin, len, k);
        if (r >= 0 && g_operatorTable.rows[r].priority == 3) {
            at = k;
            row = r;
        }
    }
    if (at <= 0 || !isChainFunction(row)) return false;
    const std::int32_t argBegin = std::min(end, begin + at + g_operatorIndex.nameLength[row] + 1);
    const double v = evaluateArgument(f, argBegin, end);
    value = finishAfterPrefix(s + begin, len, at, row, v);
    return true;
}

[[gnu::noinline]] double evaluateArgument(Flat& f, std::int32_t begin, std::int32_t end) {
    if (begin == f.pieceBegin && end == f.pieceEnd) {
        if (f.pieceSetsFlag) setPointFailed();
        return f.pieceValue;
    }
    double value = 0.0;
    if (findTopPiece(f, begin, end, value)) return value;
    const char* s = f.text.chars;
    const bool chain = knowBrackets(f) == 0 && begin < end &&
                       isChainFunction(matchOperatorAtIn(s + begin, end - begin, 0));
    const unsigned char before = g_pointFailed;
    g_pointFailed = 0;
    // Inside an argument the whole piece may be known by its text. The outermost text keeps its
    // pieces by position instead: the walk below stops at the first level kept there.
    const MemoHit known = chain && f.inArgument
                              ? findOutcome(makeMemoKey(s + begin, end - begin, 0))
                              : MemoHit{false, false, 0.0};
    if (known.found) {
        value = known.value;
        if (known.setsFlag) setPointFailed();
    } else if (!chain) {
        if (!evaluateAfterPrefix(f, begin, end, value))
            value = evaluatePiece(s + begin, end - begin);
    } else {
        constexpr std::int32_t kLongestChain = 256;
        std::int16_t starts[kLongestChain];  // where each level's text begins
        std::uint8_t rows[kLongestChain];
        std::int32_t depth = 0;
        std::int32_t inner = begin;
        bool innerKnown = false;
        while (depth < kLongestChain && inner < end) {
            if (depth > 0 && findTopPiece(f, inner, end, value)) {
                innerKnown = true;
                break;
            }
            const std::int32_t row = matchOperatorAtIn(s + inner, end - inner, 0);
            if (!isChainFunction(row)) break;
            starts[depth] = static_cast<std::int16_t>(inner);
            rows[depth++] = static_cast<std::uint8_t>(row);
            inner = std::min(end, inner + g_operatorIndex.nameLength[row] + 1);
        }
        if (!innerKnown) value = evaluatePiece(s + inner, end - inner);
        // Every level is kept: inside an argument by text, each as a suffix of the piece's one
        // stored text; in the outermost text by position.
        bool setsFlag = g_pointFailed != 0;
        const std::int32_t place =
            f.inArgument ? keepKeyText(makeMemoKey(s + begin, end - begin, 0)) : -1;
        for (std::int32_t k = depth - 1; k >= 0; --k) {
            const LevelOutcome level = applyChainLevel(rows[k], value);
            value = level.value;
            setsFlag = setsFlag || level.setsFlag;
            if (place >= 0) {
                const MemoKey key = makeMemoKey(s + starts[k], end - starts[k], 0);
                rememberOutcome(key, place + (starts[k] - begin), value, setsFlag);
            }
            keepTopPiece(f, starts[k], end, value, setsFlag);
        }
        if (setsFlag) setPointFailed();
    }
    f.pieceBegin = begin;
    f.pieceEnd = end;
    f.pieceValue = value;
    f.pieceSetsFlag = g_pointFailed != 0;
    keepTopPiece(f, begin, end, value, f.pieceSetsFlag);
    g_pointFailed = before | g_pointFailed;
    return value;
}

const char* findComma(const char* begin, const char* end) {
    return static_cast<const char*>(std::memchr(begin, ',', static_cast<std::size_t>(end - begin)));
}

// Evaluates the arguments in [begin, end), split at every comma; gives the first one's value.
double evaluateArguments(Flat& f, std::int32_t begin, std::int32_t end) {
    const char* s = f.text.chars;
    double first = 0.0;
    for (std::int32_t p = begin;;) {
        const char* comma = findComma(s + p, s + end);
        const std::int32_t q = comma != nullptr ? static_cast<std::int32_t>(comma - s) : end;
        const double v = evaluateArgument(f, p, q);
        if (p == begin) first = v;
        if (q >= end) break;
        p = q + 1;
    }
    return first;
}

// The arguments of a step that will be skipped: their values are not used, so only the flag
// can change, and once it is set nothing more can. Of a list whose pieces after its first comma
// were all evaluated in the same text without setting it, only the first piece is left.
void evaluateUnusedArguments(Flat& f, std::int32_t begin, std::int32_t end) {
    if (g_pointFailed != 0) return;
    const char* s = f.text.chars;
    const char* firstComma = findComma(s + begin, s + end);
    const std::int32_t comma =
        firstComma != nullptr ? static_cast<std::int32_t>(firstComma - s) : end;
    if (f.cleanEnd == end && firstComma != nullptr && comma >= f.cleanComma) {
        evaluateArgument(f, begin, comma);
    } else {
        evaluateArguments(f, begin, end);
        if (firstComma == nullptr) return;
        f.cleanComma = comma;
        f.cleanEnd = end;
    }
    if (g_pointFailed != 0) return;
    // The first piece is clean too, and it follows a comma when the bracket place holds one.
    if (begin > 0 && s[begin - 1] == ',' && begin - 1 < f.cleanComma) f.cleanComma = begin - 1;
}

// The number of comma-separated pieces of [begin, end), counted no further than `limit`.
std::int32_t countArguments(const char* begin, const char* end, std::int32_t limit) {
    std::int32_t count = 1;
    for (const char* p = begin; count < limit; ++p, ++count) {
        p = findComma(p, end);
        if (p == nullptr) return count;
    }
    return count;
}

// Function step at index i; returns whether it was applied.
bool functionStep(Flat& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t open = i + g_operatorIndex.nameLength[row];  // whatever character it is
    knowBrackets(f);
    std::int32_t close = f.len;
    std::int32_t depth = 0;
    for (std::int32_t k = open; f.brackets != 0 && k < f.len; ++k) {
        if (s[k] == '(') {
            --depth;
        } else if (s[k] == ')') {
            if (depth == -1) {
                close = k;
                break;
            }
            ++depth;
        }
    }
    const std::int32_t argEnd = close;
    const std::int32_t argBegin = std::min(open + 1, argEnd);
    const std::int32_t wanted = g_operatorTable.rows[row].kind - 1;
    const bool countRight = countArguments(s + argBegin, s + argEnd, wanted + 1) == wanted;
    double v = 0.0;
    if (countRight && !f.functionError) {
        v = evaluateArguments(f, argBegin, argEnd);
    } else {
        evaluateUnusedArguments(f, argBegin, argEnd);
    }
    if (!countRight) {
        f.functionError = true;
        appendArgumentCountMessage(row);
    }
    if (f.functionError) return false;
    return replaceRange(f, i, close < f.len ? close + 1 : f.len, applyFunction(row, v));
}

// Binary step at index i; returns the index where the rewritten range begins, or -1.
std::int32_t binaryStep(Flat& f, std::int32_t i, std::int32_t row) {
    const char* s = f.text.chars;
    const std::int32_t n = g_operatorIndex.nameLength[row];
    std::int32_t left = 0;
    const OperatorIndex& index = g_operatorIndex;
    for (std::int32_t j = i - 1; j >= 1; --j) {
        if (index.endsName[static_cast<unsigned char>(s[j])] &&
            matchOperatorEndingAtIn(s, f.len, j) != -1) {
            left = j + 1;
            break;
        }
    }
    std::int32_t right = f.len;
    for (std::int32_t k = i + n; k < f.len; ++k) {
        if (index.priorityMask[static_cast<unsigned char>(s[k])] != 0 &&
            matchOperatorAtIn(s, f.len, k) != -1) {
            right = k;
            break;
        }
    }
    const double a = readOperandSpan(s + left, s + i);
    const double b = readOperandSpan(s + i + n, s + right);
    return replaceRange(f, left, right, applyBinary(row, a, b)) ? left : -1;
}

// The literal scan goes on at index 1 after every applied step. Every index it passed over
// before the rewritten range, and whose match cannot reach into it, gives the same answer
// again, so the scan may go on from there; a skipped function before it must be met again.
std::int32_t resumeIndex(std::int32_t changedFrom, std::int32_t firstSkipped) {
    return std::max(1, std::min(changedFrom - g_operatorIndex.longestName, firstSkipped));
}

bool isFunction(std::int32_t row) {
    return row >= 0 && g_operatorTable.rows[row].kind != OP_BINARY;
}

// A restart inside an argument: the rest of the evaluation depends on the text and the pass
// alone. A state already met gives the outcome at once; a new one is kept until it is known.
// States are kept only while the flag is clear, so that the flag at the end is theirs.
// Keeping them costs a hash and a copy of the text each; in an evaluation where they are
// almost never met again, they stop being kept (what is found changes no outcome).
std::int32_t s_restartsKept = 0;
std::int32_t s_restartsFound = 0;

void restartState(Flat& f, std::int32_t priority) {
    if (!f.inArgument || g_pointFailed != 0) return;
    if (s_restartsKept > 256 && s_restartsFound * 32 < s_restartsKept) return;
    const MemoKey key = makeMemoKey(f.text.chars, f.len, static_cast<std::uint8_t>(priority));
    const MemoHit hit = findOutcome(key);
    if (hit.found) {
        ++s_restartsFound;
        if (hit.setsFlag) setPointFailed();
        f.known = true;
        f.knownValue = hit.value;
        return;
    }
    ++s_restartsKept;
    if (s_pendingCount == kPendingCapacity) return;
    const std::int32_t place = keepKeyText(key);
    if (place >= 0) s_pending[s_pendingCount++] = {key, place};
}

void scanPass(Flat& f, std::int32_t priority) {
    std::int32_t firstSkipped = std::numeric_limits<std::int32_t>::max();
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << (priority - 1));
    for (std::int32_t i = 0; i < f.len && !f.full && !f.known;) {
        // Where no name of this priority can begin, the index is passed over at once.
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])] & bit) ==
            0) {
            ++i;
            continue;
        }
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row < 0 || g_operatorTable.rows[row].priority != priority) {
            ++i;
            continue;
        }
        if (!isFunction(row)) {
            const std::int32_t changedFrom = binaryStep(f, i, row);
            if (f.full) return;
            // A function name now at index 0 is stepped at once, whatever the pass.
            const std::int32_t front = matchOperatorAtIn(f.text.chars, f.len, 0);
            if (isFunction(front) && functionStep(f, 0, front)) {
                i = 1;
            } else {
                i = resumeIndex(changedFrom, firstSkipped);
            }
            if (!f.full) restartState(f, priority);
        } else if (functionStep(f, i, row)) {
            i = resumeIndex(i, firstSkipped);
            if (!f.full) restartState(f, priority);
        } else {
            firstSkipped = std::min(firstSkipped, i);
            ++i;
        }
    }
}

// Bit p-1 set: a name of priority p may begin somewhere in the text now or after any rewrite.
std::uint8_t passMask(const Flat& f) {
    std::uint8_t mask = g_operatorIndex.numberTextMask;
    for (std::int32_t i = 0; i < f.len; ++i) {
        mask |= g_operatorIndex.priorityMask[static_cast<unsigned char>(f.text.chars[i])];
    }
    return mask;
}

double evaluateLevel(ExprText& text, bool inArgument) {
    Flat f{text, static_cast<std::int32_t>(strnlen(text.chars, kTextCapacity))};
    f.inArgument = inArgument;
    text.chars[f.len] = 0;
    const std::int32_t pendingBase = s_pendingCount;
    if (text.chars[0] == '-') prepend(f, "0");
    if (!f.full && text.chars[0] == '?') prepend(f, "0+");
    // A pass can only step where a name of its priority begins, and rewrites bring in nothing
    // but number texts: the bytes of the text and of number texts tell which passes can. A long
    // text is scanned by the first pass all the same, which usually shortens it.
    if (f.len > kMaskedLength || (passMask(f) & 4u) != 0) scanPass(f, 3);
    const std::uint8_t mask = f.full || f.known ? 0 : passMask(f);
    if ((mask & 2u) != 0) scanPass(f, 2);
    if ((mask & 1u) != 0 && !f.full && !f.known) scanPass(f, 1);
    double value = f.knownValue;
    if (!f.known) {
        if (text.chars[0] == '?') text.chars[0] = '-';
        value = readOperandSpan(text.chars, text.chars + f.len);
        if (!std::isfinite(value)) setPointFailed();  // e.g. a number text beyond the doubles
    }
    // Every state this evaluation kept was met with the flag clear: what it is now is theirs.
    for (std::int32_t k = pendingBase; k < s_pendingCount; ++k) {
        rememberOutcome(s_pending[k].key, s_pending[k].place, value, g_pointFailed != 0);
    }
    s_pendingCount = pendingBase;
    return value;
}

}  // namespace

void setFlatMessageLog(FlatMessageLog* log) {
    s_messageLog = log;
}

namespace {
constexpr auto kCountMessage = cp1251(u8"Неправильное кол-во аргументов в функции ");
}  // namespace

std::int32_t argumentCountMessageLength(std::int32_t row) {
    return static_cast<std::int32_t>(kCountMessage.length) + g_operatorIndex.nameLength[row] + 1;
}

void appendArgumentCountMessage(std::int32_t row) {
    appendErrorMessage(kCountMessage.c_str(), g_operatorTable.rows[row].name, "\n");
    if (s_messageLog != nullptr) {
        if (s_messageLog->count < FlatMessageLog::CAPACITY) {
            s_messageLog->rows[s_messageLog->count++] = row;
        } else {
            s_messageLog->overflowed = true;
        }
    }
}

double evaluateFlat(ExprText& text) {
    if (s_depth == 0) {
        resetOutcomeMemo();
        s_restartsKept = 0;
        s_restartsFound = 0;
        if (++s_topGeneration == 0) {
            std::memset(s_topPieces, 0, sizeof s_topPieces);
            s_topGeneration = 1;
        }
    }
    ++s_depth;
    // Only the outermost call's text is the caller's; deeper ones are arguments' copies.
    const double value = evaluateLevel(text, s_depth > 1);
    --s_depth;
    return value;
}

std::int32_t truncateToInt32(double value) {
    // Infinities, NaN and magnitudes of 2^63 and more have no 64-bit whole part: 0.
    if (!(std::fabs(value) < 9223372036854775808.0)) return 0;
    const std::int64_t whole = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));  // keeps the low 32 bits
}

std::int32_t roundToInt(double value) {
    return value < 0 ? truncateToInt32(value - 0.5) : truncateToInt32(value + 0.5);
}

std::int32_t factorial(std::int32_t n) {
    // Only -2147483648 has no magnitude; its factorial is taken as 0 like every n from 34 on.
    if (n < 0 || n >= 34) return 0;
    std::uint32_t product = 1;  // wraps modulo 2^32 as the 32-bit product does
    for (std::int32_t i = 2; i <= n; ++i) product *= static_cast<std::uint32_t>(i);
    return static_cast<std::int32_t>(product);
}
