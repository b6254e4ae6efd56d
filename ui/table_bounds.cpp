/*
 * Defines the shared plot bounds, starting at -10 to 10 on both axes.
 */
#include "ui/table_bounds.h"

TableBounds g_tableBounds = DEFAULT_TABLE_BOUNDS;
