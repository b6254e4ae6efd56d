/*
 * Copies a surface's picture into a packed 24-bit bitmap in memory, and from those bytes builds
 * the top-down 32-bit pixels that the PNG or PPM writer takes. Both outputs therefore rest on the
 * same read of the surface. An empty vector signals that the read failed, and the file path turns
 * it into false with a reason.
 */
#include "plot/surface_picture.h"

#include <cstring>

#include "platform/image_file.h"

namespace {

constexpr std::size_t HEADER_SIZE = sizeof(BITMAPINFOHEADER);

std::size_t rowBytes(LONG width) {
    // Three bytes per pixel, rounded up to a multiple of four: width 5 gives 15 bytes, padded to
    // 16.
    return (std::size_t(width) * 3 + 3) / 4 * 4;
}

}  // namespace

std::vector<unsigned char> surfaceDib(const DrawSurface& surface) {
    const LONG width = surface.clientRect.right;
    const LONG height = surface.clientRect.bottom;
    if (width <= 0 || height <= 0) return {};
    // A bitmap is read only while no DC holds it: a copy, given back by its DC, is read instead
    // of the surface's own.
    HDC copyDC = CreateCompatibleDC(surface.windowDC);
    HBITMAP copy = CreateCompatibleBitmap(surface.windowDC, width, height);
    HGDIOBJ before = SelectObject(copyDC, copy);
    BitBlt(copyDC, 0, 0, width, height, surface.memoryDC, 0, 0, SRCCOPY);
    SelectObject(copyDC, before);
    DeleteDC(copyDC);

    BITMAPINFO info{};
    BITMAPINFOHEADER& header = info.bmiHeader;
    header.biSize = HEADER_SIZE;
    header.biWidth = width;
    header.biHeight = height;  // bottom-up, the form every program reads
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(rowBytes(width) * std::size_t(height));
    std::vector<unsigned char> dib(HEADER_SIZE + header.biSizeImage);
    const int rows = GetDIBits(surface.windowDC, copy, 0, UINT(height), dib.data() + HEADER_SIZE,
                               &info, DIB_RGB_COLORS);
    DeleteObject(copy);
    // GetDIBits returns the number of rows it copied, so a partial read is refused just like a
    // failed one.
    if (rows != height) return {};
    // GetDIBits wrote only the rows, so the header is put into the space kept in front of them.
    std::memcpy(dib.data(), &header, HEADER_SIZE);
    return dib;
}

bool writeSurfacePicture(const DrawSurface& surface, const WCHAR* path, PictureFormat format,
                         std::string& problem) {
    const std::vector<unsigned char> dib = surfaceDib(surface);
    if (dib.empty()) {
        problem = "cannot read the picture";
        return false;
    }
    const std::int32_t width = surface.clientRect.right;
    const std::int32_t height = surface.clientRect.bottom;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (std::int32_t y = 0; y < height; ++y) {
        // Stored rows run from the bottom up: with height 3, y = 0 reads stored row 2.
        const unsigned char* row =
            dib.data() + HEADER_SIZE + std::size_t(height - 1 - y) * rowBytes(width);
        for (std::int32_t x = 0; x < width; ++x, row += 3) {
            // Blue, green, red in the bitmap; COLORREF is 0x00BBGGRR.
            pixels[std::size_t(y) * width + x] = std::uint32_t(row[2]) |
                                                 (std::uint32_t(row[1]) << 8) |
                                                 (std::uint32_t(row[0]) << 16);
        }
    }
    // The image only points into `pixels`, which must outlive the write; these rows have no
    // padding, so the stride is the width.
    const platform::WindowPixels image{pixels.data(), width, height, width};
    const std::string file = platform::filePathOf(path);
    return format == PICTURE_PNG ? platform::writePngFile(file, image, problem)
                                 : platform::writePpmFile(file, image, problem);
}
