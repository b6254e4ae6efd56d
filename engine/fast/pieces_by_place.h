// Layer "pieces by place" (its header is in pieces_by_place.cpp): the outcomes of the outermost
// text's argument pieces, kept by where they begin. The lookups run for every argument piece, so
// they are inline here; the search back through the rewrites is keptPiece.
#pragma once

#include <cstdint>

#include "engine/fast/engine_layers.h"
#include "engine/fast/evaluation_caches.h"
#include "engine/fast/flat_state.h"

// The outcomes of argument pieces of the outermost text, by where they begin: the names that a
// rescan meets again have pieces that end at the same place and are levels of the same chains.
// An entry holds for one version of the text and one end. Each version has its table, by its
// parity: a piece that lies wholly after the last rewrite is the piece of the version before,
// moved, and is found in that version's table.
inline TopPiece& topPieceAt(EvaluationCaches& c, std::uint32_t version, std::int32_t begin) {
    return c.topPieces[version & 1][begin];
}

inline void keepTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                         double value, bool setsFlag) {
    if (!f.inArgument && f.c.layers.piecesByPlace)
        topPieceAt(f.c.caches, f.version, begin) = {f.c.caches.topGeneration, f.version, end, value,
                                                    setsFlag};
}

// The outcome kept for [begin, end) of the text as it stood in `version`, looked for back
// through the versions whose rewrites are known: before a rewrite the text is the one before
// it, after it the same moved by the rewrite's shift; a piece that holds a rewrite is new from
// there on. Null where none is kept.
const TopPiece* keptPiece(const FlatEvaluation& f, std::uint32_t version, std::int32_t begin,
                          std::int32_t end);

// The outcome of a longer piece from the same place, kept for the current version, that left the
// flag clear and holds nothing past `end` but closing brackets, or null.
const TopPiece* keptLongerPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end);

inline bool findTopPiece(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                         double& value) {
    if (f.inArgument) return false;
    const TopPiece* entry = keptPiece(f, f.version, begin, end);
    // Most pieces met are kept with their own end or not at all: the longer one is looked for
    // only where one of this version is kept.
    if (entry == nullptr) {
        const TopPiece& kept = topPieceAt(f.c.caches, f.version, begin);
        if (kept.end > end && kept.version == f.version) entry = keptLongerPiece(f, begin, end);
    }
    if (entry == nullptr) return false;
    if (entry->version != f.version) keepTopPiece(f, begin, end, entry->value, entry->setsFlag);
    if (entry->setsFlag) setPointFailed();
    value = entry->value;
    return true;
}

// The outcome of [begin, end) where it is known by place: the same piece as the last one
// evaluated in the current text, or a piece of the outermost text kept by where it begins.
inline bool findPieceByPlace(const FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                             double& value) {
    if (f.c.layers.piecesByPlace && begin == f.pieceBegin && end == f.pieceEnd) {
        if (f.pieceSetsFlag) setPointFailed();
        value = f.pieceValue;
        return true;
    }
    return findTopPiece(f, begin, end, value);
}

// Keeps the outcome of [begin, end) just evaluated, g_pointFailed holding whether it set the
// flag: as the last piece of the current text, and by place in the outermost text.
inline void keepPieceByPlace(FlatEvaluation& f, std::int32_t begin, std::int32_t end,
                             double value) {
    f.pieceBegin = begin;
    f.pieceEnd = end;
    f.pieceValue = value;
    f.pieceSetsFlag = g_pointFailed != 0;
    keepTopPiece(f, begin, end, value, f.pieceSetsFlag);
}
