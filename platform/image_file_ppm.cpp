#include <cstdio>
#include <memory>
#include <vector>

#include "platform/image_file.h"

namespace platform {

bool writePpmFile(const std::string& path, const WindowPixels& image) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                         &std::fclose);
    if (!file) return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", static_cast<int>(image.width),
                 static_cast<int>(image.height));
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width) * 3);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint32_t* source = image.pixels + static_cast<std::size_t>(y) * image.stride;
        for (std::int32_t x = 0; x < image.width; ++x) {
            // COLORREF is 0x00BBGGRR; the file wants R, G, B.
            row[3 * x] = static_cast<unsigned char>(source[x]);
            row[3 * x + 1] = static_cast<unsigned char>(source[x] >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(source[x] >> 16);
        }
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size()) return false;
    }
    return std::fclose(file.release()) == 0;
}

}  // namespace platform
