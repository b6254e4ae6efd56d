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

// Each version of the text has its table, by its parity; a new outermost evaluation empties both
// by its generation.
struct PiecesState {
    TopPiece topPieces[2][EXPR_TEXT_SIZE];
    std::uint32_t generation = 0;
};

void registerPiecesByPlace(AcceleratorHooks& hooks);
