/*
 * Holds the applied bounds and compares bounds exactly, as whole numbers.
 */
#include "ui/table_bounds.h"

TableBounds g_tableBounds = DEFAULT_TABLE_BOUNDS;

bool boundsEqual(const TableBounds& a, const TableBounds& b) {
    return a.X1 == b.X1 && a.X2 == b.X2 && a.Y1 == b.Y1 && a.Y2 == b.Y2;
}
