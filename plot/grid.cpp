#include "plot/grid.h"

#include <cstdint>

namespace {

constexpr COLORREF GRID_COLOUR = 0x000000;
constexpr COLORREF AXIS_COLOUR = 0x0000FF;

// The lines of one direction: line k of 0..span stands at offset (extent * k) / span. With a
// span wider than the extent many consecutive lines share one offset, and drawing the same
// segment with the same pen again changes no pixel; so each run of lines on one offset is drawn
// once, except that the axis line inside a run keeps its place between the grid-pen lines before
// and after it (a later grid line overdraws part of the wider axis line). The pixels equal those
// of drawing every line, and the work is bounded by the extent, not by the span.
template <typename DrawAt>
void drawLineRuns(std::int64_t extent, std::int64_t span, std::int64_t axisLine, HDC dc,
                  HPEN gridPen, HPEN axisPen, DrawAt drawAt) {
    // Equal or reversed bounds are refused before drawing; never divide by a zero span.
    if (span <= 0) return;
    std::int64_t first = 0;
    while (first <= span) {
        const std::int64_t offset = (extent * first) / span;
        // The last line of the run: the one before the first line whose offset exceeds this.
        std::int64_t last = span;
        if (extent > 0) {
            const std::int64_t nextFirst = ((offset + 1) * span + extent - 1) / extent;
            if (nextFirst - 1 < last) last = nextFirst - 1;
        }
        const auto line = static_cast<std::int32_t>(offset);
        if (axisLine >= first && axisLine <= last) {
            if (axisLine > first) drawAt(line);
            SelectObject(dc, axisPen);
            drawAt(line);
            SelectObject(dc, gridPen);
            if (axisLine < last) drawAt(line);
        } else {
            drawAt(line);
        }
        first = last + 1;
    }
}

}  // namespace

void drawSegment(HDC dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

void drawGrid(DrawSurface target, bool clear, std::int32_t X1, std::int32_t X2, std::int32_t Y1,
              std::int32_t Y2) {
    HDC dc = target.memoryDC;
    const std::int32_t width = target.clientRect.right;
    const std::int32_t height = target.clientRect.bottom;
    if (clear) Rectangle(dc, 0, 0, width, height);

    // Products and spans in 64 bits: the bounds fields admit spans near 2^31 lines.
    const std::int64_t w2 =
        (static_cast<std::int64_t>(target.clientRect.right) - target.clientRect.left) / 2 * 2;
    const std::int64_t h2 =
        (static_cast<std::int64_t>(target.clientRect.bottom) - target.clientRect.top) / 2 * 2;
    const std::int64_t spanX = static_cast<std::int64_t>(X2) - X1;
    const std::int64_t spanY = static_cast<std::int64_t>(Y2) - Y1;

    HPEN gridPen = CreatePen(PS_DASH, 1, GRID_COLOUR);
    HPEN axisPen = CreatePen(PS_DASH, 2, AXIS_COLOUR);
    HGDIOBJ entryPen = SelectObject(dc, gridPen);

    // All vertical lines first, so the horizontal ones lie on top where they cross.
    drawLineRuns(w2, spanX, -static_cast<std::int64_t>(X1), dc, gridPen, axisPen,
                 [&](std::int32_t x) { drawSegment(dc, x, 0, x, height); });
    // Line j stands for Y1 + j and runs upward from row H2.
    drawLineRuns(h2, spanY, -static_cast<std::int64_t>(Y1), dc, gridPen, axisPen,
                 [&](std::int32_t offset) {
                     const auto y = static_cast<std::int32_t>(h2 - offset);
                     drawSegment(dc, 0, y, width, y);
                 });

    SelectObject(dc, entryPen);
    DeleteObject(gridPen);
    DeleteObject(axisPen);
}
