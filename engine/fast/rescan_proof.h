// Layer "rescan proof" (its header is in rescan_proof.cpp): the skipped names not met again
// after a binary step of the outermost text where a proof shows that meeting them finds nothing
// new.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/fast/flat_state.h"

// Where the skipped names from `firstSkipped` on must be met again after a binary step that
// rewrote the outermost text from `changedFrom` and moved what followed by `shift`, as
// metAgainFrom says (resume_scan.h), or nowhere (the largest int32) where the proof shows that
// meeting them finds nothing new.
// `listsRunToTheEnd`: the caller knows that no list of a name from `firstSkipped` on ends early.
// `namesTo`: only the names before it are met again, whose lists end at `listEnd` (-1: the end).
std::int32_t metAgainAfterBinaryStep(
    FlatEvaluation& f, std::int32_t firstSkipped, std::int32_t changedFrom, std::int32_t shift,
    bool listsRunToTheEnd = false, std::int32_t namesTo = std::numeric_limits<std::int32_t>::max(),
    std::int32_t listEnd = -1);

// Whether meeting the skipped names from `firstSkipped` on, before `namesTo`, again after a
// binary step from `left` of the outermost text that moved what followed by `shift`, would
// change nothing. Their lists all end at `listEnd`, which the rewrite did not move; the flag is
// clear and no message fits.
bool rescanFindsNothingNew(FlatEvaluation& f, std::int32_t firstSkipped, std::int32_t namesTo,
                           std::int32_t listEnd, std::int32_t left, std::int32_t shift,
                           bool listsCanClose);

// Keeps the outermost text as it stands before a binary step rewrites it: the rescan after the
// step may ask what a piece of it gave.
void keepTextBeforeRewrite(const FlatEvaluation& f);
