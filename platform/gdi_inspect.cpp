/*
 * Turns handles of the software GDI into copies a caller can keep. Each handle is looked up in the
 * shared table by kind, and the bitmap's pixels are copied out, so later drawing does not alter a
 * result.
 */
#include "platform/gdi_inspect.h"

#include "platform/gdi_objects.h"

namespace platform {

namespace {

ShownPixels picture(const gdi::PixelBuffer& buffer) {
    ShownPixels out;
    out.width = buffer.width;
    out.height = buffer.height;
    // One block copy is enough because both callers pass a stride equal to the width, leaving no
    // gaps between rows.
    out.pixels.assign(buffer.pixels, buffer.pixels + std::int64_t{buffer.width} * buffer.height);
    return out;
}

}  // namespace

ShownPixels bitmapPixels(HBITMAP bitmap) {
    const gdi::Bitmap* found = gdi::findBitmap(bitmap);
    if (found == nullptr) return {};
    return picture(gdi::PixelBuffer{const_cast<std::uint32_t*>(found->pixels.data()), found->width,
                                    found->height, found->width});
}

ShownPixels memoryDcPixels(HDC memoryDC) {
    gdi::PixelBuffer buffer;
    if (!gdi::memoryDcPixels(memoryDC, buffer)) return {};
    return picture(buffer);
}

GdiObjectCounts gdiObjectCounts() {
    return GdiObjectCounts{gdi::liveCount(gdi::Kind::Bitmap), gdi::liveCount(gdi::Kind::Pen),
                           gdi::liveCount(gdi::Kind::MemoryDc),
                           gdi::liveCount(gdi::Kind::WindowDc)};
}

}  // namespace platform
