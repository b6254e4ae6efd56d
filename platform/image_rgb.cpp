/*
 * Packs pixels into RGB bytes without row padding: 2 x 2 pixels give 12 bytes, and 0x00112233
 * becomes 33, 22, 11.
 */
#include "platform/image_rgb.h"

namespace platform {

std::vector<unsigned char> rgbBytes(const WindowPixels& image) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    unsigned char* target = rgb.data();
    for (std::int32_t y = 0; y < image.height; ++y) {
        // Rows start a stride apart, so any values past the width are skipped.
        const std::uint32_t* source = image.pixels + static_cast<std::size_t>(y) * image.stride;
        for (std::int32_t x = 0; x < image.width; ++x) {
            // COLORREF is 0x00BBGGRR.
            *target++ = static_cast<unsigned char>(source[x]);
            *target++ = static_cast<unsigned char>(source[x] >> 8);
            *target++ = static_cast<unsigned char>(source[x] >> 16);
        }
    }
    return rgb;
}

}  // namespace platform
