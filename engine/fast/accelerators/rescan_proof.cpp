// Accelerator "rescan proof" (switch rescanProof), in nothingNewAfterBinaryStep and
//   rescanFindsNothingNew (the argument is in its comment and its steps'): the core's hook
//   nothingNewAfterBinaryStep, which the resume scan asks after every binary step, and
//   beforeBinaryRewrite, which keeps the text before it. It asks what a piece gave before the
//   rewrite through the hook topPieceBefore (pieces by place) and whether a piece's flag is
//   provably clear through provesFlagClear (flag bound); without them it evaluates.
// Replaces: meeting the skipped names again after a binary step of the outermost text.
// Same outcome because:
//   1. With the flag clear and no message fitting, a meeting only evaluates pieces for the flag.
//   2. Of a name's pieces only the one that holds the rewrite changed, and it is a function of
//      the pieces the walk leaves at; where those give what they gave before the rewrite, so does
//      every name's piece, and none sets the flag since none did.
//   3. Every list the proof relies on ends where it ended before the step: the rewrite took no
//      bracket (otherwise the proof is not tried), and where lists can close early, each one
//      relied on is checked to end where the names' piece ends.
// Assumes of the vocabulary: every function takes one argument, in the first pass (checked at
//   compile time, below); the longest name's length (the operator index's).
// Covered by: EngineLayersOff.*/rescan_proof_off, EngineLiteralEquivalence.FuzzerFoundChains,
//   EngineLiteralEquivalence.RandomRescansWithBracketsThatDoNotBalance.
#include "engine/fast/accelerators/rescan_proof.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/operator_index.h"
#include "engine/vocabulary_facts.h"

static_assert(vocabulary::everyFunctionTakesOneArgumentInTheFirstPass(),
              "the rescan proof relies on every function taking one argument, in the first pass");

namespace {

// What a rescan proof knows of the binary step it follows (see rescanFindsNothingNew).
struct RescanStep {
    std::int32_t firstSkipped;  // the skipped names from here on, before namesEnd, are met again
    std::int32_t namesEnd;
    std::int32_t left;       // where the rewrite begins
    std::int32_t shift;      // how much longer the text was before it
    std::int32_t listEnd;    // the end of the list that holds the rewrite
    std::int32_t lastComma;  // the last comma before the rewrite, from firstSkipped on
    std::int32_t end;        // the first comma after the rewrite, or listEnd
    bool listsCanClose;
};

// The places where the walks leave, and whether each was reached through a step.
struct RescanExits {
    std::int32_t at[RESCAN_MOST_EXITS];
    // Reached from a name's first piece through at least one step: a piece that another one is a
    // function of, whose value matters, and not only its flag.
    bool stepped[RESCAN_MOST_EXITS];
    std::int32_t count = 0;

    // Lists x once; false when there is no room for it.
    bool add(std::int32_t x, bool throughSteps) {
        for (std::int32_t k = 0; k < count; ++k) {
            if (at[k] == x) {
                stepped[k] = stepped[k] || throughSteps;
                return true;
            }
        }
        if (count == RESCAN_MOST_EXITS) return false;
        stepped[count] = throughSteps;
        at[count++] = x;
        return true;
    }
};

// Where the walks begin: tables.starts, the kept exits first.
struct RescanStarts {
    bool keptStepped[RESCAN_MOST_EXITS] = {};
    std::int32_t keptCount = 0;
    std::int32_t count = 0;
};

// Step 1: the first name of priority 3 at or after each place before the rewrite, and its row
// (tables.nextName, tables.nextRow from firstSkipped to left).
// Relies on: what the rescan before found still holds for the same text and rewrite from where
// it began; after the previous rewrite, below a name that lies, with every byte its finding
// looked at (the longest name's length), before both rewrites.
inline void findNamesBeforeRewrite(FlatEvaluation& f, RescanTables& tables, const RescanStep& r) {
    const char* s = f.text.chars;
    const std::int32_t longest = g_operatorIndex.longestName;
    std::int16_t* nextName = tables.nextName;
    std::int8_t* nextRow = tables.nextRow;
    std::int32_t stop = r.firstSkipped;
    std::int32_t knownFrom = r.firstSkipped;  // every place from here on is known once it is done
    if (tables.keptGeneration == f.c.rescan->generation && tables.keptFrom <= r.firstSkipped) {
        if (tables.keptVersion == f.version && tables.keptUpTo == r.left) {
            stop = r.left;
            knownFrom = tables.keptFrom;
        } else if (tables.keptVersion + 1 == f.version) {
            for (std::int32_t p = std::min(tables.keptUpTo, r.left) - longest - 1;
                 p >= r.firstSkipped; --p) {
                if (nextName[p] == p) {
                    stop = p + 1;
                    knownFrom = tables.keptFrom;
                    break;
                }
            }
        }
    }
    tables.keptGeneration = 0;  // not kept while being rewritten
    std::int32_t next = stop < r.left ? -1 : nextName[stop];
    std::int32_t nextRowHere = stop < r.left ? -1 : nextRow[stop];
    for (std::int32_t p = r.left - 1; p >= stop; --p) {
        if ((g_operatorIndex.priorityMask[static_cast<unsigned char>(s[p])] & 4u) != 0) {
            const std::int32_t row = matchOperatorAtIn(s, f.len, p);
            if (row >= 0 && g_operatorTable.rows[row].priority == 3) {
                next = p;
                nextRowHere = row;
            }
        }
        nextName[p] = static_cast<std::int16_t>(next);
        nextRow[p] = static_cast<std::int8_t>(nextRowHere);
    }
    tables.keptGeneration = f.c.rescan->generation;
    tables.keptVersion = f.version;
    tables.keptFrom = knownFrom;
    tables.keptUpTo = r.left;
}

// Step 2: the places the walks begin at: the exits of the previous rescan where they still hold,
// then the first piece of each skipped function name, after its bracket character; the names
// whose list holds a comma before the rewrite share one piece, the one after the last such comma.
// Relies on: the previous rescan's walks (one version earlier, a rewrite at or before this one,
// the same names before it, no list that can close) read a text that is unchanged, so they lead
// to those exits again; a name whose list closed before the rewrite meets only pieces that did
// not change. Gives false where a list the proof relies on closes after the rewrite but before
// `end`, so that the name has another piece.
inline bool findWalkStarts(FlatEvaluation& f, RescanTables& tables, KeptExits& kept,
                           const RescanStep& r, RescanStarts& starts) {
    const std::int16_t* nextName = tables.nextName;
    const std::int8_t* nextRow = tables.nextRow;
    const bool goOn = !r.listsCanClose && kept.generation == f.c.rescan->generation &&
                      kept.version + 1 == f.version && kept.from == r.firstSkipped &&
                      kept.lastComma == r.lastComma && kept.left <= r.left &&
                      kept.namesEnd <= r.namesEnd;
    starts.keptCount = goOn ? kept.count : 0;
    kept.generation = 0;  // kept again once this rescan's exits are all known
    for (std::int32_t k = 0; k < starts.keptCount; ++k) {
        starts.keptStepped[starts.count] = kept.stepped[k];
        tables.starts[starts.count++] = static_cast<std::int16_t>(kept.exits[k]);
    }
    bool shared = false;
    const std::int32_t namesFrom = goOn ? std::max(r.firstSkipped, kept.namesEnd) : r.firstSkipped;
    // From one name to the next.
    for (std::int32_t i = namesFrom < r.left ? nextName[namesFrom] : -1; i >= 0 && i < r.namesEnd;
         i = i + 1 < r.left ? nextName[i + 1] : -1) {
        if (!isOneArgumentFunction(nextRow[i])) continue;
        const std::int32_t open = i + g_operatorIndex.nameLength[nextRow[i]];
        if (r.listsCanClose) {
            const std::int32_t close = listCloseFrom(f, open);
            if (close < r.left) continue;
            if (close < r.end) return false;
        }
        const std::int32_t first = std::min(f.len, open + 1);
        if (first <= r.lastComma) {
            shared = true;
        } else {
            tables.starts[starts.count++] = static_cast<std::int16_t>(first);
        }
    }
    if (shared) tables.starts[starts.count++] = static_cast<std::int16_t>(r.lastComma + 1);
    return true;
}

// Step 3: from each start, the walk into the argument of the function that the piece begins
// with (after a prefix that begins no name, too), until it reaches what the rewrite decides or a
// piece of another form; where it leaves is an exit.
// Relies on: a piece from p up to `end` is a function of the piece from d(p) alone, and where
// everything that decides d(p) and that function stands before the rewrite, both are what they
// were before it; a place walked before (seen with this rescan's mark) leads to an exit listed
// already. Gives false when there are more exits than room.
inline bool walkToExits(FlatEvaluation& f, RescanTables& tables, const RescanStep& r,
                        const RescanStarts& starts, RescanExits& exits) {
    const char* s = f.text.chars;
    const std::int32_t longest = g_operatorIndex.longestName;
    const std::int16_t* nextName = tables.nextName;
    const std::int8_t* nextRow = tables.nextRow;
    std::uint32_t* seen = tables.seen;
    const std::uint32_t seenMark = tables.seenMark;
    for (std::int32_t k = 0; k < starts.count; ++k) {
        std::int32_t x = tables.starts[k];
        bool throughSteps = k < starts.keptCount && starts.keptStepped[k];
        for (;;) {
            if (x >= r.left) {
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            if (seen[x] == seenMark) {
                // Walked before, to an exit already listed: x itself, or one past a step from x.
                for (std::int32_t e = 0; e < exits.count && throughSteps; ++e) {
                    if (exits.at[e] == x) exits.stepped[e] = true;
                }
                break;
            }
            seen[x] = seenMark;
            const std::int32_t q = nextName[x];
            if (q < 0 || q + longest + 1 > r.left) {
                // Decided by what the rewrite changed.
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            // The prefix form, unless the piece is evaluated as it stands because a name of
            // priority 3 begins the prefix with the function's number text after it. The number
            // text holds no letter (the value is finite where the piece did not set the flag), so
            // such a name lies within the prefix and would begin at x too, unless the name that x
            // begins is longer and hides it; that name begins the prefix too where it fits in it,
            // and is then the one found there. A piece of another form depends on all of its text:
            // the walk leaves there too.
            const std::int32_t atX = q > x ? matchOperatorAtIn(s, f.len, x) : -1;
            if (!isOneArgumentFunction(nextRow[x]) ||
                (q > x && atX >= 0 && g_operatorIndex.nameLength[atX] > q - x) ||
                (r.listsCanClose &&
                 !listRunsTo(f, q + g_operatorIndex.nameLength[nextRow[x]], r.end))) {
                if (!exits.add(x, throughSteps)) return false;
                break;
            }
            x = std::min(r.end, q + g_operatorIndex.nameLength[nextRow[x]] + 1);
            throughSteps = true;
        }
    }
    return true;
}

// Step 4: where the pieces that now run to `end` ended before the rewrite.
// Relies on: a rewrite whose operands held commas merged pieces: those that now run to the comma
// after it ran to the first comma it took, which only the text kept from before it tells. Gives
// false where that text is not kept.
inline bool findEndBeforeRewrite(const RescanState& c, const RescanStep& r, bool textBeforeKept,
                                 std::int32_t& endBefore, bool rewriteTookComma) {
    endBefore = r.end - r.shift;
    if (!rewriteTookComma) return true;
    if (!textBeforeKept || r.listEnd - r.shift > c.lengthBeforeRewrite) return false;
    const char* taken = static_cast<const char*>(std::memchr(
        c.textBeforeRewrite + r.left, ',', static_cast<std::size_t>(r.listEnd - r.shift - r.left)));
    endBefore = taken != nullptr ? static_cast<std::int32_t>(taken - c.textBeforeRewrite)
                                 : r.listEnd - r.shift;
    return true;
}

// Step 5: every exit whose value matters gives what it gave before the rewrite, and none sets the
// flag, now or then. The places met are evaluated in the current text, as the meetings would.
// Relies on: an exit that is a name's changed piece itself, and no function's argument, matters
// only by its flag, which a bound may prove clear; a ")" that is the text's last byte, with no
// "(" after the exits, changes nothing in an evaluation but a byte of room (it begins and ends no
// name, reads as no digit, and the step that reaches it takes it with its operand), so the
// longer pieces, those that the names' rescan evaluates too, may be compared in place of the
// shorter.
inline bool exitsGiveWhatTheyGave(FlatEvaluation& f, const RescanStep& r, const RescanExits& exits,
                                  std::int32_t endBefore, bool textBeforeKept) {
    const char* s = f.text.chars;
    const auto provesFlagClear = f.c.hooks.provesFlagClear;
    bool compared[RESCAN_MOST_EXITS];
    for (std::int32_t k = 0; k < exits.count; ++k) {
        compared[k] = exits.stepped[k] || provesFlagClear == nullptr ||
                      !provesFlagClear(f.c, s + exits.at[k], r.end - exits.at[k]);
    }
    std::int32_t pieceEnd = r.end;
    std::int32_t pieceEndBefore = endBefore;
    std::int32_t firstExit = f.len;
    for (std::int32_t k = 0; k < exits.count; ++k) firstExit = std::min(firstExit, exits.at[k]);
    if (!r.listsCanClose && r.end + 1 == f.len && s[r.end] == ')' && openFreeFrom(f) <= firstExit &&
        textBeforeKept && endBefore + 1 == f.c.rescan->lengthBeforeRewrite &&
        f.c.rescan->textBeforeRewrite[endBefore] == ')') {
        pieceEnd = r.end + 1;
        pieceEndBefore = endBefore + 1;
    }
    // What each exit gave before the rewrite: kept by place for the piece to the same comma, or
    // else evaluated on the text as it stood then, without touching the flag.
    struct Before {
        double value;
        bool setsFlag;
    };
    Before before[RESCAN_MOST_EXITS];
    const auto topPieceBefore = f.c.hooks.topPieceBefore;
    for (std::int32_t k = 0; k < exits.count; ++k) {
        if (!compared[k]) continue;
        if (topPieceBefore != nullptr &&
            topPieceBefore(f, f.version - 1, exits.at[k], pieceEndBefore, before[k].value,
                           before[k].setsFlag)) {
            continue;
        }
        if (!textBeforeKept || pieceEndBefore > f.c.rescan->lengthBeforeRewrite ||
            exits.at[k] > pieceEndBefore) {
            return false;
        }
        const unsigned char flag = g_pointFailed;
        g_pointFailed = 0;
        before[k].value = evaluatePiece(f.c, f.c.rescan->textBeforeRewrite + exits.at[k],
                                        pieceEndBefore - exits.at[k]);
        before[k].setsFlag = g_pointFailed != 0;
        g_pointFailed = flag;
    }
    for (std::int32_t k = 0; k < exits.count; ++k) {
        if (!compared[k]) continue;
        const double value = evaluateArgument(f, exits.at[k], pieceEnd);
        if (g_pointFailed != 0 || before[k].setsFlag ||
            std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(before[k].value)) {
            return false;
        }
    }
    return true;
}

// The rescan after a rewrite from `left` of the outermost text would meet every skipped name
// from `firstSkipped` on, before `namesTo`, again. With the flag clear and no message fitting,
// meeting a name only evaluates the pieces of its list for the flag, and of those only the one
// that holds the rewrite has changed: the piece after the last comma before the rewrite, or,
// where the list holds none, its first piece. Such a piece is a function of the pieces that the
// walks through its functions' arguments leave at (steps 1 to 3); where those give what they gave
// before the rewrite (steps 4 and 5), so does every name's piece, and none sets the flag, since
// none did. Where lists can close early (`listsCanClose`) and the rewrite took no bracket, the
// brackets stand as they stood, and a list ends where it ended. Gives whether that holds.
bool rescanFindsNothingNew(FlatEvaluation& f, std::int32_t firstSkipped, std::int32_t namesTo,
                           std::int32_t listEnd, std::int32_t left, std::int32_t shift,
                           bool listsCanClose) {
    const char* s = f.text.chars;
    RescanStep r;
    r.firstSkipped = firstSkipped;
    r.namesEnd = std::min(namesTo, left - g_operatorIndex.longestName);
    r.left = left;
    r.shift = shift;
    r.listEnd = listEnd;
    r.listsCanClose = listsCanClose;
    if (firstSkipped >= r.namesEnd || left >= listEnd || f.version == 0) return false;
    // A rewrite that took a bracket may have moved where lists ended before it; one whose text
    // before was not kept is not known to have taken none.
    const RescanState& state = *f.c.rescan;
    const bool textBeforeKept = state.versionBeforeRewrite == f.version - 1;
    if (!textBeforeKept || state.rewriteTookClose || state.rewriteTookOpen) return false;
    // A name whose list holds a comma before the rewrite meets the pieces it met before and the
    // one piece after the last such comma, the same for all of them.
    r.lastComma = lastIndexOf(s, firstSkipped, left, ',');
    const char* comma = static_cast<const char*>(
        std::memchr(s + left, ',', static_cast<std::size_t>(listEnd - left)));
    r.end = comma != nullptr ? static_cast<std::int32_t>(comma - s) : listEnd;
    RescanTables& tables = f.c.rescan->tables;
    if (++tables.seenMark == 0) {
        std::memset(tables.seen, 0, sizeof tables.seen);
        tables.seenMark = 1;
    }
    findNamesBeforeRewrite(f, tables, r);
    // A rescan of one name (the name of a function group, proven before the names after it)
    // keeps its exits apart from the rescans of the others.
    KeptExits& kept = tables.kept[r.namesEnd <= firstSkipped + 1 ? 1 : 0];
    RescanStarts starts;
    if (!findWalkStarts(f, tables, kept, r, starts)) return false;
    RescanExits exits;
    if (!walkToExits(f, tables, r, starts, exits)) return false;
    kept.generation = f.c.rescan->generation;
    kept.version = f.version;
    kept.from = firstSkipped;
    kept.lastComma = r.lastComma;
    kept.left = left;
    kept.namesEnd = r.namesEnd;
    kept.count = exits.count;
    std::copy(exits.at, exits.at + exits.count, kept.exits);
    std::copy(exits.stepped, exits.stepped + exits.count, kept.stepped);
    std::int32_t endBefore = 0;
    if (!findEndBeforeRewrite(state, r, textBeforeKept, endBefore, state.rewriteTookComma))
        return false;
    return exitsGiveWhatTheyGave(f, r, exits, endBefore, textBeforeKept);
}

// The text before a binary step rewrites [begin, end) of it, and what that range holds.
void keepTextBeforeRewrite(const FlatEvaluation& f, std::int32_t begin, std::int32_t end) {
    RescanState& state = *f.c.rescan;
    const char* s = f.text.chars;
    std::memcpy(state.textBeforeRewrite, s, static_cast<std::size_t>(f.len) + 1);
    state.lengthBeforeRewrite = f.len;
    state.versionBeforeRewrite = f.version;
    const auto holds = [&](char c) {
        return std::memchr(s + begin, c, static_cast<std::size_t>(end - begin)) != nullptr;
    };
    state.rewriteTookComma = holds(',');
    state.rewriteTookClose = holds(')');
    state.rewriteTookOpen = holds('(');
}

// With the flag clear and no message fitting, the names need not be met again where that
// provably finds nothing new (rescanFindsNothingNew).
bool nothingNewAfterBinaryStep(FlatEvaluation& f, std::int32_t firstSkipped,
                               std::int32_t changedFrom, std::int32_t shift, bool listsRunToTheEnd,
                               std::int32_t namesTo, std::int32_t listEnd) {
    if (!f.c.layers.rescanProof || f.inArgument || g_pointFailed != 0) return false;
    // Where lists can close early, the proof holds only while the brackets stay where they were.
    // Looked for only here: the search runs over the whole text, and most calls end above.
    const bool listsCanClose = !listsRunToTheEnd && pieceCanCloseList(f, 0, f.len);
    const RescanState& state = *f.c.rescan;
    return !(listsCanClose && (state.rewriteTookClose || state.rewriteTookOpen)) &&
           !someArgumentCountMessageFits(f.c.core.primitives) &&
           rescanFindsNothingNew(f, firstSkipped, namesTo, listEnd < 0 ? f.len : listEnd,
                                 changedFrom, shift, listsCanClose);
}

// A new outermost evaluation: nothing kept of the text before a rewrite, and a new generation
// for the tables kept from one rescan to the next.
void startRescanProof(EngineContext& c) {
    RescanState& state = *c.rescan;
    state.versionBeforeRewrite = ~0u;
    if (++state.generation == 0) {
        state.generation = 1;
        state.tables.keptGeneration = 0;
        for (KeptExits& kept : state.tables.kept) kept.generation = 0;
    }
}

}  // namespace

void registerRescanProof(AcceleratorHooks& hooks) {
    hooks.beforeBinaryRewrite = keepTextBeforeRewrite;
    hooks.nothingNewAfterBinaryStep = nothingNewAfterBinaryStep;
    addOutermostBegins(hooks, startRescanProof);
}
