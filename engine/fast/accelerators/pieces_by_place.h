// Accelerator "pieces by place" (its argument is in pieces_by_place.cpp): the outcomes of the
// outermost text's argument pieces, kept by where they begin.
#pragma once

#include <cstdint>

#include "engine/expr_text.h"
#include "engine/fast/core/hooks.h"

// An argument piece's outcome by where it begins.
struct TopPiece {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t end;
    double value;
    bool setsFlag;
};

// A rewrite of the outermost text, by the version it made: where it wrote its number text, and
// how far it moved what followed.
struct TopRewrite {
    std::uint32_t generation;
    std::uint32_t version;
    std::int32_t begin;
    std::int32_t end;
    std::int32_t shift;
};

// The last argument piece evaluated in a text (of any level), by the serial and version of the
// text it was evaluated in.
struct LastPiece {
    std::uint32_t serial;
    std::uint32_t version;
    std::int32_t begin;
    std::int32_t end;
    double value;
    bool setsFlag;
};

// Each version of the outermost text has its table, by its parity; a new outermost evaluation
// empties both by its generation. The last rewrites of that text are kept, each at its
// version's place, to find a piece kept for an earlier version.
struct PiecesState {
    TopPiece topPieces[2][EXPR_TEXT_SIZE];
    std::uint32_t generation = 0;
    static constexpr std::int32_t REWRITES_KEPT = 8;
    TopRewrite rewrites[REWRITES_KEPT] = {};
    LastPiece last = {};
};

void registerPiecesByPlace(AcceleratorHooks& hooks);
