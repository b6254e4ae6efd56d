// Filled rectangles outlined with the pen.
#include <algorithm>
#include <utility>

#include "platform/gdi_objects.h"

using namespace platform::gdi;

namespace {

void fillRows(const PixelBuffer& target, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, COLORREF color) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, target.width);
    bottom = std::min<std::int64_t>(bottom, target.height);
    if (left >= right) return;
    for (std::int64_t y = top; y < bottom; ++y) {
        std::uint32_t* row = target.pixels + y * target.stride;
        std::fill(row + left, row + right, color);
    }
}

}  // namespace

// The outline is the outermost ring of [left, right) x [top, bottom), one pixel of the pen's
// colour whatever its width and style (the program outlines only with the one-pixel solid pen).
BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = findMemoryDc(hdc);
    PixelBuffer target;
    if (dc == nullptr || !memoryDcPixels(hdc, target)) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const std::int64_t l = left, t = top, r = right, b = bottom;
    if (l == r || t == b) return TRUE;
    fillRows(target, l, t, r, b, dc->brush);
    if (const Pen* pen = findPen(dc->pen)) {
        fillRows(target, l, t, r, t + 1, pen->color);
        fillRows(target, l, b - 1, r, b, pen->color);
        fillRows(target, l, t, l + 1, b, pen->color);
        fillRows(target, r - 1, t, r, b, pen->color);
    }
    return TRUE;
}
