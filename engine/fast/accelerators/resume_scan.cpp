// Accelerator "resume scan" (switch resumeScan), in resumeScan, resumeIndex, metAgainFrom and
//   resumeAfterBinaryStep: the core's hooks afterFunctionStep and afterBinaryStep, which the scan
//   calls after every step it makes. It asks a proof that meeting the skipped names again finds
//   nothing new through the hook nothingNewAfterBinaryStep (the rescan proof sets it).
// Replaces: the literal rescan from index 1 after every step.
// Same outcome because:
//   1. Before the reach of the rewrite (its start less the longest name) every index answers as
//      it did, and the only ones that make anything happen are the skipped names, which are met
//      where they stand.
//   2. Meeting a skipped name only evaluates its arguments for the flag and appends its message:
//      with the flag set and no message fitting, meeting it changes nothing.
// Assumes of the vocabulary: the longest name's length (g_operatorIndex.longestName).
// Covered by: EngineLayersOff.*/resume_scan_off,
//   EngineFlatEvaluation.SkippedFunctionAtFrontIsSteppedAgainAfterEveryBinaryStep.
//
// The literal rule after a step is: the scan resumes at index 1, and a function name now at
// index 0 is stepped at once, whatever the pass. With every layer off, resumeAfterBinaryStep and
// resumeScan make exactly that.
#include "engine/fast/accelerators/resume_scan.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/fast/core/engine_context.h"
#include "engine/fast/core/flat_state.h"
#include "engine/operator_index.h"

namespace {

constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::max();

// The literal scan goes on at index 1 after every applied step. Every index it passed over
// before the rewritten range, and whose match cannot reach into it, gives the same answer
// again, so the scan may go on from there; a skipped function before it must be met again.
std::int32_t resumeIndex(std::int32_t changedFrom, std::int32_t firstSkipped) {
    return std::max(1, std::min(changedFrom - g_operatorIndex.longestName, firstSkipped));
}

bool skippedNamesMatter(EngineContext& c) {
    return g_pointFailed == 0 || someArgumentCountMessageFits(c.core.primitives);
}

// Whether the list of the function name at index 0 is the only one that can end early: its
// bracket character is the text's last "(", and every other name that begins within the name
// ends with it ("cos" in "arccos"), so that its list is the same list. So it is for the piece of
// a function group, which the bracket reduction hands over with its name.
bool onlyFrontListCanClose(FlatEvaluation& f, std::int32_t front) {
    const std::int32_t n = g_operatorIndex.nameLength[front];
    if (n >= f.len || f.text.chars[n] != '(' || openFreeFrom(f) != n + 1) return false;
    for (std::int32_t i = 1; i < n; ++i) {
        const std::int32_t row = matchOperatorAtIn(f.text.chars, f.len, i);
        if (row >= 0 && i + g_operatorIndex.nameLength[row] != n) return false;
    }
    return true;
}

std::int32_t metAgainFrom(EngineContext& c, std::int32_t firstSkipped) {
    return firstSkipped == kNone || !c.layers.resumeScan || skippedNamesMatter(c) ? firstSkipped
                                                                                  : kNone;
}

// Where the skipped names from `firstSkipped` on must be met again after a binary step that
// rewrote the outermost text from `changedFrom` and moved what followed by `shift`, as
// metAgainFrom says, or nowhere (kNone) where a proof shows that meeting them finds nothing new.
// `listsRunToTheEnd`: the caller knows that no list of a name from `firstSkipped` on ends early.
// `namesTo`: only the names before it are met again, whose lists end at `listEnd` (-1: the end).
std::int32_t metAgainAfterBinaryStep(FlatEvaluation& f, std::int32_t firstSkipped,
                                     std::int32_t changedFrom, std::int32_t shift,
                                     bool listsRunToTheEnd = false, std::int32_t namesTo = kNone,
                                     std::int32_t listEnd = -1) {
    const std::int32_t from = metAgainFrom(f.c, firstSkipped);
    const auto proof = f.c.hooks.nothingNewAfterBinaryStep;
    if (from == kNone || proof == nullptr) return from;
    return proof(f, firstSkipped, changedFrom, shift, listsRunToTheEnd, namesTo, listEnd) ? kNone
                                                                                          : from;
}

// Where the scan goes on after a step that rewrote the text from `changedFrom`, the skipped names
// from `from` on being met again (see resumeIndex). Before the reach of the rewrite the only
// indices that make anything happen are those names, so the listed ones are met where they stand
// and the scan goes on from where the rewrite can have changed an answer; the names from there
// on are found again by the scan.
std::int32_t resumeScan(FlatEvaluation& f, SkippedNames& skipped, std::int32_t changedFrom,
                        std::int32_t from) {
    SkippedName* const listed = skipped.core.skipped;
    std::int32_t& top = skipped.core.skippedTop;
    if (!f.c.layers.resumeScan) {
        // Every name from index 1 on is met again by the scan, and listed again where skipped.
        top = skipped.base;
        return 1;
    }
    const std::int32_t i = resumeIndex(changedFrom, from);
    if (!skipped.complete) return i;
    const std::int32_t limit = changedFrom - g_operatorIndex.longestName;
    while (top > skipped.base && listed[top - 1].at >= limit) --top;
    if (i >= limit) return i;
    const std::int32_t last = top;
    for (std::int32_t k = skipped.base; k < last; ++k) {
        // A meeting only evaluates the arguments for the flag and appends the message.
        if (listed[k].at >= i) functionStep(f, listed[k].at, listed[k].row);
    }
    return limit;
}

std::int32_t resumeAfterBinaryStep(FlatEvaluation& f, SkippedNames& skipped,
                                   std::int32_t firstSkipped, std::int32_t changedFrom,
                                   std::int32_t shift) {
    // A function name now at index 0 is stepped at once, whatever the pass.
    const std::int32_t front = matchOperatorAtIn(f.text.chars, f.len, 0);
    if (isFunction(front) && f.functionError && (firstSkipped == 0 || firstSkipped == kNone) &&
        onlyFrontListCanClose(f, front)) {
        // Up to the first comma after the rewrite, the list of the name at index 0 holds
        // the pieces that the lists after it hold, and after that comma only pieces that
        // did not change: where one is there, it is proven with them. Where none is, its
        // piece that holds the rewrite ends at its closing bracket, and theirs run to the
        // end: it is proven alone, up to its bracket, and they after it, as after any
        // other step. In a later pass, or before any name of this one was skipped, it is
        // the only name met, and is proven alone too. Where a proof fails it is met again
        // as it stands, wherever meeting it can matter. A rewrite that took a ")" may have
        // moved where its list ends: then no proof holds (a proof relies only on lists that
        // end where they ended), and it is met. The names that end its name have its list:
        // once it is met or proven, meeting them could only add messages.
        const char* s = f.text.chars;
        const std::int32_t n = g_operatorIndex.nameLength[front];
        const bool alone = firstSkipped != 0;
        const char* close = static_cast<const char*>(
            std::memchr(s + n + 1, ')', static_cast<std::size_t>(f.len - n - 1)));
        const std::int32_t bracket =
            close != nullptr ? static_cast<std::int32_t>(close - s) : f.len;
        const bool together =
            !alone && std::memchr(s + changedFrom, ',',
                                  static_cast<std::size_t>(f.len - changedFrom)) != nullptr;
        const bool frontProven =
            together ? metAgainAfterBinaryStep(f, 0, changedFrom, shift, true) == kNone
                     : metAgainAfterBinaryStep(f, 0, changedFrom, shift, true, 1, bracket) == kNone;
        if (!frontProven && metAgainFrom(f.c, 0) != kNone) functionStep(f, 0, front);
        std::int32_t from = kNone;
        if (!alone && !(frontProven && together)) {
            from = metAgainAfterBinaryStep(
                f, someArgumentCountMessageFits(f.c.core.primitives) ? 1 : n, changedFrom, shift,
                true);
        }
        return resumeScan(f, skipped, changedFrom, from);
    } else if (isFunction(front) && f.functionError && firstSkipped == kNone &&
               openFreeFrom(f) == 0) {
        // In a later pass the name at index 0 is the only one met again. With no "(" in
        // the text its list runs to the end: it is proven alone, as in a function group.
        if (metAgainAfterBinaryStep(f, 0, changedFrom, shift, true, 1, f.len) != kNone) {
            functionStep(f, 0, front);
        }
        return resumeScan(f, skipped, changedFrom, kNone);
    } else if (isFunction(front) && f.functionError && firstSkipped == 0) {
        // The name skipped at index 0 is met again like the others: where meeting them
        // changes nothing, neither does this step, which is skipped again in any case.
        const std::int32_t from = metAgainAfterBinaryStep(f, firstSkipped, changedFrom, shift);
        if (from != kNone) functionStep(f, 0, front);
        return resumeScan(f, skipped, changedFrom, from);
    } else if (isFunction(front) && functionStep(f, 0, front)) {
        return 1;
    } else {
        return resumeScan(f, skipped, changedFrom,
                          metAgainAfterBinaryStep(f, firstSkipped, changedFrom, shift));
    }
}

}  // namespace

void registerResumeScan(AcceleratorHooks& hooks) {
    hooks.afterFunctionStep = [](FlatEvaluation& f, SkippedNames& skipped, std::int32_t at,
                                 std::int32_t firstSkipped) {
        return resumeScan(f, skipped, at, metAgainFrom(f.c, firstSkipped));
    };
    hooks.afterBinaryStep = resumeAfterBinaryStep;
}
