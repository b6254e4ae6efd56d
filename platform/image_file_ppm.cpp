/*
 * Writes a picture as binary PPM: a text header, then packed RGB bytes. A 3 x 2 picture has 3 2 on
 * the header's second line.
 */
#include <cstdio>

#include "platform/file_replacement.h"
#include "platform/image_file.h"
#include "platform/image_rgb.h"

namespace platform {

bool writePpmFile(const std::string& path, const WindowPixels& image, std::string& problem) {
    char header[64];
    const int headerLength =
        std::snprintf(header, sizeof header, "P6\n%d %d\n255\n", static_cast<int>(image.width),
                      static_cast<int>(image.height));
    const std::vector<unsigned char> rgb = rgbBytes(image);
    FileReplacement file(path);
    // The chain stops at the first failure, so commit runs only after both writes succeed.
    if (file.open() && file.write(header, std::size_t(headerLength)) &&
        file.write(rgb.data(), rgb.size()) && file.commit()) {
        return true;
    }
    problem = file.problem();
    return false;
}

}  // namespace platform
