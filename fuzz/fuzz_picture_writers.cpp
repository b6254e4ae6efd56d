// The picture writers on random pictures: 1 to 8,192 pixels a side (at most 2^16 pixels, so
// that an input stays quick), their colours from the input. The PPM file must hold exactly its
// header and the pixels' bytes, the PNG must decode (stb_image, not the encoder's code) to the
// same pixels, nothing but the file may be left in the folder, and a write to a full device
// must fail with its reason. The input: 4 bytes of size, then up to 12,288 bytes of colours
// (three a pixel, repeated over a larger picture): 12,292 bytes.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_require.h"
#include "fuzz/slow_input_guard.h"
#include "platform/image_file.h"
#include "platform/image_rgb.h"

namespace {

constexpr std::size_t kSizeBytes = 4;
constexpr std::size_t kColourBytes = 12288;
constexpr std::int32_t kMaxSide = 8192, kMaxPixels = 1 << 16;

std::string g_folder;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void requireOnly(const char* name) {
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder)) {
        require(entry.path().filename() == name, "the writer left another file");
        ++entries;
    }
    require(entries == 1, "the writer left no file");
}

void removeFolder() {
    std::filesystem::remove_all(g_folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In memory where the system has a folder for it: each input is flushed to the disk twice,
    // which on a real disk would take longer than the writing.
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                             : tmp != nullptr && *tmp != '\0'          ? tmp
                                                                       : "/tmp";
    std::string pattern = base + "/vertlan-fuzz-writers-XXXXXX";
    require(mkdtemp(pattern.data()) != nullptr, "no folder to write in");
    g_folder = pattern;
    std::atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kSizeBytes) return 0;
    // Encoding 2^16 pixels twice under the sanitizers takes tens of milliseconds.
    constexpr long long kWriteLimitMs = 1000;
    const SlowInputGuard guard(data, size, SlowInputGuard::FAILS, kWriteLimitMs);
    const std::int32_t width = 1 + std::int32_t((data[0] | data[1] << 8) % kMaxSide);
    const std::int32_t height =
        std::min(1 + std::int32_t((data[2] | data[3] << 8) % kMaxSide), kMaxPixels / width);
    const std::uint8_t* colours = data + kSizeBytes;
    const std::size_t colourBytes = std::min(size - kSizeBytes, kColourBytes);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size() && colourBytes >= 3; ++i) {
        const std::uint8_t* c = colours + (i * 3) % (colourBytes - colourBytes % 3);
        // COLORREF 0x00BBGGRR; the top byte is not part of the colour and must not show.
        pixels[i] = std::uint32_t(c[0]) | std::uint32_t(c[1]) << 8 | std::uint32_t(c[2]) << 16 |
                    (i % 7 == 0 ? 0xFF000000u : 0u);
    }
    const platform::WindowPixels image{pixels.data(), width, height, width};
    const std::vector<unsigned char> rgb = platform::rgbBytes(image);

    std::string problem;
    const std::string ppm = g_folder + "/a.ppm";
    require(platform::writePpmFile(ppm, image, problem), "a PPM was not written");
    requireOnly("a.ppm");
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    require(fileBytes(ppm) == header + std::string(rgb.begin(), rgb.end()), "a wrong PPM");
    std::filesystem::remove(ppm);

    const std::string png = g_folder + "/a.png";
    require(platform::writePngFile(png, image, problem), "a PNG was not written");
    requireOnly("a.png");
    const std::string encoded = fileBytes(png);
    int w = 0, h = 0, channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(encoded.data()),
                              int(encoded.size()), &w, &h, &channels, 3);
    require(decoded != nullptr && w == width && h == height, "a PNG that does not decode");
    require(std::memcmp(decoded, rgb.data(), rgb.size()) == 0, "a PNG of other pixels");
    stbi_image_free(decoded);
    std::filesystem::remove(png);

    problem.clear();
    require(!platform::writePngFile("/dev/full", image, problem) && !problem.empty(),
            "a write to a full device passed");
    return 0;
}
