// The whole-number bounds of the plot, shared by the grid, the tracer and the commands.
#pragma once

#include <cstdint>

struct TableBounds {
    std::int32_t X1;
    std::int32_t X2;
    std::int32_t Y1;
    std::int32_t Y2;
};

constexpr TableBounds DEFAULT_TABLE_BOUNDS = {-10, 10, -10, 10};

extern TableBounds g_tableBounds;

bool boundsEqual(const TableBounds& a, const TableBounds& b);
