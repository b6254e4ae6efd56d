// Layer "flag-only arguments" (its header is in flag_only_arguments.cpp): of a list met again,
// the pieces that no rewrite changed are not evaluated again. Every rewrite moves the kept pieces
// with it, so keepCleanPieces is inline here.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/fast/flat_state.h"

// After [begin, end) of a text of `length` characters became `k` characters: the clean pieces
// that lay wholly before or after the rewrite are unchanged, those after it only moved; those
// that reach into it join the hole. A list that ran to the end of the text still does; one
// whose bracket the rewrite took is no longer known.
inline void keepCleanPieces(CleanPieces& clean, std::int32_t begin, std::int32_t end,
                            std::int32_t k, std::int32_t length) {
    if (clean.end < 0 || clean.end <= begin) return;
    if (clean.end <= end && clean.end != length) {
        clean.end = -1;
        return;
    }
    const std::int32_t shift = k - (end - begin);
    // Where a place of the text before the rewrite is after it: a place inside the rewritten
    // range goes to `inside`.
    const auto moved = [&](std::int32_t at, std::int32_t inside) {
        return at < begin ? at : at >= end ? at + shift : inside;
    };
    clean.end += shift;
    const bool hole = clean.holeBegin < clean.holeEnd;
    if (hole) {
        clean.holeBegin = moved(clean.holeBegin, begin);
        clean.holeEnd = moved(clean.holeEnd, begin + k);
    }
    if (clean.comma >= end) {
        clean.comma += shift;
        return;
    }
    // A comma the rewrite took leaves the pieces after the commas that follow it.
    clean.comma = std::min(clean.comma, begin);
    clean.holeBegin = hole ? std::min(clean.holeBegin, begin) : begin;
    clean.holeEnd = hole ? std::max(clean.holeEnd, begin + k) : begin + k;
}

// The arguments [begin, end) of a step that will be skipped, evaluated for the flag alone: not
// once it is set, and of a list met again only the pieces a rewrite changed.
void evaluateFlagOnlyArguments(FlatEvaluation& f, std::int32_t begin, std::int32_t end);
