// Block transfers with copy and AND, between memory and window DCs. Into a window only the
// pixels that change are written, and the window is told their bounding rectangle, so presenting
// a picture that changed in one column costs little more than comparing it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi_objects.h"
#include "platform/gdi_window_dc.h"

using namespace platform::gdi;

namespace {

// Per raster operation: `changes`, the bits it clears or sets in a destination pixel (zero where
// it changes nothing); `unchanged`, a quick test of a whole row where the library has one;
// `apply`, the operation on a run of pixels.
struct CopyOp {
    static std::uint32_t changes(std::uint32_t dest, std::uint32_t src) { return dest ^ src; }
    static bool unchanged(const std::uint32_t* dest, const std::uint32_t* src, std::int64_t n) {
        return std::memcmp(dest, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t)) == 0;
    }
    static void apply(std::uint32_t* dest, const std::uint32_t* src, std::int64_t n) {
        std::memcpy(dest, src, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
    }
};
struct AndOp {
    static std::uint32_t changes(std::uint32_t dest, std::uint32_t src) { return dest & ~src; }
    static bool unchanged(const std::uint32_t*, const std::uint32_t*, std::int64_t) {
        return false;
    }
    static void apply(std::uint32_t* dest, const std::uint32_t* src, std::int64_t n);
};

// Whole blocks are tested and combined at once: loops of a fixed length the compiler turns
// into vector code, which it does not do for loops of any length at this optimisation level.
constexpr std::int64_t kBlock = 16;

// Source and destination never overlap here: a picture ANDed onto itself is read from a copy.
void AndOp::apply(std::uint32_t* __restrict dest, const std::uint32_t* __restrict src,
                  std::int64_t n) {
    std::int64_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        for (std::int64_t j = 0; j < kBlock; ++j) dest[i + j] &= src[i + j];
    }
    for (; i < n; ++i) dest[i] &= src[i];
}

template <typename Op>
bool blockChanges(const std::uint32_t* dest, const std::uint32_t* src) {
    std::uint32_t bits = 0;
    for (std::int64_t i = 0; i < kBlock; ++i) bits |= Op::changes(dest[i], src[i]);
    return bits != 0;
}

// [first, last) of the pixels of one row that the operation changes; first == last when none.
template <typename Op>
void changedSpan(const std::uint32_t* dest, const std::uint32_t* src, std::int64_t width,
                 std::int64_t& first, std::int64_t& last) {
    first = 0;
    last = 0;
    if (Op::unchanged(dest, src, width)) return;
    while (first + kBlock <= width && !blockChanges<Op>(dest + first, src + first)) first += kBlock;
    while (first < width && Op::changes(dest[first], src[first]) == 0) ++first;
    last = width;
    while (last - kBlock >= first && !blockChanges<Op>(dest + last - kBlock, src + last - kBlock))
        last -= kBlock;
    while (last > first && Op::changes(dest[last - 1], src[last - 1]) == 0) --last;
}

struct Area {
    std::int64_t destX, destY, srcX, srcY, width, height;
};

// Transfers `area`. Into a window, only the changed span of each row is written and the
// bounding rectangle of the changes is returned; a bitmap needs neither, so it takes whole rows.
template <typename Op>
RECT transfer(const PixelBuffer& dest, const PixelBuffer& src, const Area& area, bool findChanges) {
    RECT changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::int64_t row = 0; row < area.height; ++row) {
        std::uint32_t* d = dest.pixels + (area.destY + row) * dest.stride + area.destX;
        const std::uint32_t* s = src.pixels + (area.srcY + row) * src.stride + area.srcX;
        if (!findChanges) {
            Op::apply(d, s, area.width);
            continue;
        }
        std::int64_t first = 0;
        std::int64_t last = 0;
        changedSpan<Op>(d, s, area.width, first, last);
        if (first == last) continue;
        Op::apply(d + first, s + first, last - first);
        const LONG y = static_cast<LONG>(area.destY + row);
        changed.left = std::min(changed.left, static_cast<LONG>(area.destX + first));
        changed.right = std::max(changed.right, static_cast<LONG>(area.destX + last));
        changed.top = std::min(changed.top, y);
        changed.bottom = y + 1;
    }
    return changed;
}

// Narrows `area` to the part inside both pictures, in 64 bits so that no offset can overflow.
bool clipArea(Area& a, const PixelBuffer& dest, const PixelBuffer& src) {
    const std::int64_t skipX = std::max({std::int64_t{0}, -a.destX, -a.srcX});
    const std::int64_t skipY = std::max({std::int64_t{0}, -a.destY, -a.srcY});
    a.destX += skipX, a.srcX += skipX, a.width -= skipX;
    a.destY += skipY, a.srcY += skipY, a.height -= skipY;
    a.width = std::min({a.width, dest.width - a.destX, src.width - a.srcX});
    a.height = std::min({a.height, dest.height - a.destY, src.height - a.srcY});
    return a.width > 0 && a.height > 0;
}

bool dcPixels(HDC dc, PixelBuffer& out, HWND& window) {
    window = nullptr;
    return memoryDcPixels(dc, out) || windowDcPixels(dc, out, window);
}

}  // namespace

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    if (rop != SRCCOPY && rop != SRCAND) return FALSE;
    PixelBuffer dest;
    PixelBuffer src;
    HWND destWindow = nullptr;
    HWND srcWindow = nullptr;
    if (!dcPixels(hdc, dest, destWindow) || !dcPixels(hdcSrc, src, srcWindow)) return FALSE;
    Area area{x, y, x1, y1, cx, cy};
    if (!clipArea(area, dest, src)) return TRUE;

    // A picture copied onto itself is read from a copy, so overlapping rows cannot interfere.
    std::vector<std::uint32_t> copy;
    if (src.pixels == dest.pixels) {
        copy.resize(static_cast<std::size_t>(area.width * area.height));
        for (std::int64_t row = 0; row < area.height; ++row) {
            std::memcpy(copy.data() + row * area.width,
                        src.pixels + (area.srcY + row) * src.stride + area.srcX,
                        static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
        }
        src = PixelBuffer{copy.data(), static_cast<std::int32_t>(area.width),
                          static_cast<std::int32_t>(area.height),
                          static_cast<std::int32_t>(area.width)};
        area.srcX = 0;
        area.srcY = 0;
    }

    const bool toWindow = destWindow != nullptr;
    RECT changed = rop == SRCCOPY ? transfer<CopyOp>(dest, src, area, toWindow)
                                  : transfer<AndOp>(dest, src, area, toWindow);
    if (toWindow && changed.left < changed.right) {
        platform::windowHost()->windowPixelsChanged(destWindow, changed);
    }
    return TRUE;
}
