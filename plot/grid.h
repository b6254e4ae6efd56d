// The coordinate grid: one dashed line per whole value, the axes red and twice as wide.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "plot/draw_surface.h"

void drawSegment(HDC dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
void drawGrid(DrawSurface target, bool clear, std::int32_t X1, std::int32_t X2, std::int32_t Y1,
              std::int32_t Y2);
