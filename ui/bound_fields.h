// The four bound fields as «Построить таблицу» writes them back: each as a decimal integer, in
// the order X1, X2, Y1, Y2.
#pragma once

#include "platform/win32.h"
#include "ui/table_bounds.h"

void writeBoundFields(HWND dialog, const TableBounds& bounds);
