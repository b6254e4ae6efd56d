// A picture in memory as windows and bitmaps keep it, for the GDI and the picture files alike.
#pragma once

#include <cstdint>

namespace platform {

// COLORREF values 0x00BBGGRR, row-major, `stride` pixels per row.
struct WindowPixels {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
};

}  // namespace platform
