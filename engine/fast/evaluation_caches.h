// What the fast engine keeps while it evaluates: the caches and working lists of its speed
// layers and of the shared primitives' results, every one a field of one object, a field of the
// engine's context (engine_context.h; about 6.5 MB, in static storage so that no evaluation
// touches the heap). The outermost evaluation starts it afresh in one place,
// startEvaluationCaches; the deeper evaluations of arguments share it. Each field is one of four
// kinds, marked at the field:
//   [evaluation] emptied by startEvaluationCaches, at once or by a new generation;
//   [stamped]    tagged with the serial or version of the evaluation it belongs to, so that an
//                entry of another evaluation is never taken for one of this: nothing to reset;
//   [working]    a list or stack used within one call and left as it was found;
//   [kept]       a pure function of its key (a function's outcome by row and argument, a chain's
//                thresholds by its text, a value's number text, a short operand's reading): it
//                holds across evaluations on purpose, as the next text often asks the same.
// The one exception is the error text's length, which follows the error text, not an
// evaluation: it is checked at every use and dropped at every entry, forgetErrorTextLength.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/outcome_memo.h"
#include "engine/fast/primitive_caches.h"

// Pieces by place (pieces_by_place.cpp): an argument piece's outcome by where it begins.
struct TopPiece {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t end;
    double value;
    bool setsFlag;
};

// Function chains (function_chains.cpp): what a function name and its argument's value give.
struct ChainEntry {
    std::uint64_t bits;
    std::int32_t row;  // 0 in an empty entry, which is no function
    double value;      // the number text read back
    bool setsFlag;
    std::int8_t textLength;  // the number text, when it is short enough to keep
    char text[23];
};
constexpr std::uint32_t CHAIN_ENTRIES = 1024;

// Where the argument lists of one version of a text end (list_ends.cpp).
struct ListEnds {
    std::uint32_t serial = 0;
    std::uint32_t version = 0;
    std::int32_t count = 0;
    std::int16_t at[EXPR_TEXT_SIZE];         // the brackets' places, in order
    std::int16_t closeFrom[EXPR_TEXT_SIZE];  // for each, its list's ")", or the end of the text
    std::int16_t depthBefore[EXPR_TEXT_SIZE];
};

// The rescan proof's walks (rescanFindsNothingNew).
constexpr std::int32_t RESCAN_MOST_EXITS = 32;
struct KeptExits {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t from;
    std::int32_t lastComma;
    std::int32_t left;
    std::int32_t namesEnd;
    std::int32_t exits[RESCAN_MOST_EXITS];
    bool stepped[RESCAN_MOST_EXITS];
    std::int32_t count;
};
struct RescanTables {
    std::int16_t nextName[EXPR_TEXT_SIZE];
    std::int8_t nextRow[EXPR_TEXT_SIZE];
    std::uint32_t seen[EXPR_TEXT_SIZE];
    std::uint32_t seenMark = 0;
    std::uint32_t keptGeneration = 0;
    std::uint32_t keptVersion = 0;
    std::int32_t keptFrom = -1;
    std::int32_t keptUpTo = 0;
    KeptExits kept[2] = {};
    std::int16_t starts[EXPR_TEXT_SIZE + RESCAN_MOST_EXITS + 1];
};

// Outcome memo (flat_evaluation.cpp): a restart met inside an argument's evaluation, whose outcome
// is stored when that evaluation ends.
struct PendingState {
    MemoKey key;
    std::int32_t place;
};
constexpr std::int32_t PENDING_CAPACITY = 4096;

// Resume scan (resume_scan.cpp): the names the passes in progress skipped.
struct SkippedName {
    std::int16_t at;
    std::int16_t row;
};
constexpr std::int32_t SKIPPED_CAPACITY = 8192;

// Flag bound (chain_flag_proof.cpp): one step of a chain.
struct ChainStep {
    std::int32_t at;  // where the operator begins
    std::int32_t row;
    std::int32_t end;  // where its right operand ends
    double operand;
};

struct EvaluationCaches {
    // flat_evaluation.cpp; the proofs' counts are chain_flag_proof.cpp's, the skipped names
    // resume_scan.cpp's
    PendingState pending[PENDING_CAPACITY];  // [working] a stack, back to its base at each end
    std::int32_t pendingCount = 0;
    std::int32_t proofsTried = 0;  // [evaluation] the give-ups' counts
    std::int32_t proofsHeld = 0;
    std::int32_t restartsKept = 0;
    std::int32_t restartsFound = 0;
    SkippedName skipped[SKIPPED_CAPACITY];  // [working] a stack, back to its top at each end
    std::int32_t skippedTop = 0;
    std::uint32_t serial = 0;  // the last evaluation's, of every level: the stamps' source
    // pieces_by_place.cpp, rescan_proof.cpp (the text before a rewrite), function_chains.cpp,
    // list_ends.cpp
    // [evaluation] by the version's parity and where the piece begins; a new outermost
    // evaluation empties the table by its generation
    TopPiece topPieces[2][EXPR_TEXT_SIZE];
    std::uint32_t topGeneration = 0;
    // [evaluation] the outermost text before its last binary step, and the version it was
    char textBeforeRewrite[EXPR_TEXT_SIZE];
    std::int32_t lengthBeforeRewrite = 0;
    std::uint32_t versionBeforeRewrite = ~0u;
    ChainEntry chainCache[CHAIN_ENTRIES] = {};  // [kept] by the function's row and argument
    // [stamped] the outermost text's, and the argument's evaluated last
    ListEnds listEnds[2];
    std::int16_t firstCloseOf[2 * EXPR_TEXT_SIZE + 2];  // [working] by G, offset by EXPR_TEXT_SIZE
    RescanTables rescan;                                // [stamped] and [working]
    // chain_flag_proof.cpp: [kept] the thresholds of the last chain text, and [working] lists.
    char thresholdText[EXPR_TEXT_SIZE];
    std::int32_t thresholdLength = -1;
    double threshold[EXPR_TEXT_SIZE];
    double segmentBound[EXPR_TEXT_SIZE];
    std::int32_t segmentLength[EXPR_TEXT_SIZE];
    ChainStep steps[EXPR_TEXT_SIZE];
    // outcome_memo.cpp: [evaluation] the outcomes of argument texts and restart states. It is
    // not [kept]: its outcomes are pure too, but its arena holds only so much, and the texts of
    // one evaluation are the ones met again.
    OutcomeMemoTable memo;
    // primitive_caches.cpp: [kept] the long number text, the short reads, the last rewrite's
    // reading; the error text's length is dropped at every entry (see above).
    PrimitiveCaches primitives;
};

// Starts the caches afresh for a new outermost evaluation: the one place where the
// [evaluation] fields are reset.
void startEvaluationCaches(EvaluationCaches& c);
