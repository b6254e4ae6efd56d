// PNG through stb_image_write (Debian's libstb-dev): header-only plain C, so the same encoder
// serves every build, with no GUI toolkit. Its output goes to the file through one callback.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <vector>

#include "platform/file_replacement.h"
#include "platform/image_file.h"
#include "platform/image_rgb.h"

namespace platform {

namespace {

void writeEncoded(void* context, void* bytes, int size) {
    static_cast<FileReplacement*>(context)->write(bytes, static_cast<std::size_t>(size));
}

}  // namespace

bool writePngFile(const std::string& path, const WindowPixels& image, std::string& problem) {
    const std::vector<unsigned char> rgb = rgbBytes(image);
    FileReplacement file(path);
    if (!file.open()) {
        problem = file.problem();
        return false;
    }
    // The encoder gives 0 when it cannot encode (no memory); a failed write shows in the file.
    const int encoded = stbi_write_png_to_func(writeEncoded, &file, image.width, image.height, 3,
                                               rgb.data(), image.width * 3);
    if (encoded != 0 && file.commit()) return true;
    problem = encoded == 0 ? "cannot encode the PNG" : file.problem();
    return false;
}

}  // namespace platform
