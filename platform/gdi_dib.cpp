// GetDIBits: a bitmap's pixels as a device-independent bitmap of 24 or 32 bits a pixel.
#include <algorithm>
#include <cstring>

#include "platform/gdi_handles.h"

using namespace platform::gdi;

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                     LPBITMAPINFO lpbmi, UINT usage) {
    const Bitmap* bitmap = findBitmap(hbm);
    if (bitmap == nullptr || findAnyDc(hdc) == nullptr || lpbmi == nullptr ||
        usage != DIB_RGB_COLORS || lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    // As the platform asks: the bitmap is in no DC while it is read.
    if (bitmap->selectedInto != nullptr) return 0;
    BITMAPINFOHEADER& header = lpbmi->bmiHeader;
    if (lpvBits == nullptr && header.biBitCount == 0) {
        // Only the description: the device's own format, rows from the bottom up.
        header.biWidth = bitmap->width;
        header.biHeight = bitmap->height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = DWORD(bitmap->width) * DWORD(bitmap->height) * 4;
        return bitmap->height > 0 ? 1 : 0;
    }
    const int bits = header.biBitCount;
    const std::int64_t height =
        header.biHeight < 0 ? -std::int64_t(header.biHeight) : header.biHeight;
    // Only the bitmap's own size, without scaling, in the two formats the program reads.
    if ((bits != 24 && bits != 32) || header.biCompression != BI_RGB ||
        header.biWidth != bitmap->width || height != bitmap->height)
        return 0;
    const std::size_t stride = std::size_t((std::int64_t(bitmap->width) * bits + 31) / 32) * 4;
    header.biSizeImage = DWORD(stride * std::size_t(height));
    if (lpvBits == nullptr) return int(height);
    if (start >= height) return 0;
    const std::int64_t lines = std::min<std::int64_t>(cLines, height - start);
    auto* target = static_cast<unsigned char*>(lpvBits);
    for (std::int64_t line = 0; line < lines; ++line) {
        // Scan line 0 of a bottom-up bitmap is the picture's last row.
        const std::int64_t dibRow = std::int64_t(start) + line;
        const std::int64_t row = header.biHeight > 0 ? height - 1 - dibRow : dibRow;
        const std::uint32_t* source = bitmap->pixels.data() + row * bitmap->width;
        unsigned char* p = target + std::size_t(line) * stride;
        std::memset(p, 0, stride);
        for (std::int32_t x = 0; x < bitmap->width; ++x, p += bits / 8) {
            // COLORREF 0x00BBGGRR; the DIB holds blue, green, red.
            p[0] = static_cast<unsigned char>(source[x] >> 16);
            p[1] = static_cast<unsigned char>(source[x] >> 8);
            p[2] = static_cast<unsigned char>(source[x]);
        }
    }
    return int(lines);
}
