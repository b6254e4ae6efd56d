/*
 * Reads back bitmap pixels and live-object counts through the handle table, changing nothing in
 * it. Both pixel lookups end in one copying helper.
 */
#include "platform/gdi_readback.h"

#include "platform/gdi_objects.h"

namespace platform {

namespace {

ShownPixels picture(const std::uint32_t* pixels, std::int32_t width, std::int32_t height) {
    ShownPixels out;
    out.width = width;
    out.height = height;
    // Rows lie back to back, so a 3 x 2 bitmap copies 6 values; a zero side copies none.
    out.pixels.assign(pixels, pixels + std::int64_t{width} * height);
    return out;
}

}  // namespace

ShownPixels bitmapPixels(HBITMAP bitmap) {
    const gdi::Bitmap* found = gdi::findBitmap(bitmap);
    if (found == nullptr) return {};
    return picture(found->pixels.data(), found->width, found->height);
}

ShownPixels memoryDcPixels(HDC memoryDC) {
    gdi::PixelBuffer buffer;
    // A new memory DC already holds the stock bitmap, so it yields that picture.
    if (!gdi::memoryDcPixels(memoryDC, buffer)) return {};
    return picture(buffer.pixels, buffer.width, buffer.height);
}

GdiObjectCounts gdiObjectCounts() {
    return GdiObjectCounts{gdi::liveCount(gdi::Kind::Bitmap), gdi::liveCount(gdi::Kind::Pen),
                           gdi::liveCount(gdi::Kind::MemoryDc),
                           gdi::liveCount(gdi::Kind::WindowDc)};
}

}  // namespace platform
