// The plot's picture as the clipboard and the picture files take it: every pixel of the surface
// in the device-independent bitmap and in the PNG and PPM files, nothing left of a failed
// write, no GDI object left behind; and the axes' values of columns and rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "platform/gdi_readback.h"
#include "plot/function_registry.h"
#include "plot/grid.h"
#include "plot/plot_axes.h"
#include "plot/surface_picture.h"
#include "tests/plot/plot_fixture.h"

namespace {

// Seven pixels of three bytes make 21, which is no multiple of four, so the bitmap's row padding
// is put to use. Unequal sides let a swap of width and height show.
constexpr int WIDTH = 7;
constexpr int HEIGHT = 5;

// A surface whose pixels are not all alike: the grid for small bounds and a traced curve.
void paintSample() {
    drawGrid(g_mainSurface, false, -3, 3, -2, 2);
    // Storing a function does not plot it, so the curve is traced by hand with the index just
    // returned and the grid's bounds.
    const std::int32_t index = addFunction("x/2");
    g_registry.functionCurves[index].traceCurve(g_mainSurface, true, index, CURVE_FUNCTION, -3, 3,
                                                -2, 2);
}

// Binary mode keeps line ends as they are. A file that does not open gives an empty string, which
// the size check in the caller then catches.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Packs red into the lowest byte, as a COLORREF does: the bytes FF 00 00 become 0x0000FF.
std::uint32_t colorref(const unsigned char* rgb) {
    return std::uint32_t(rgb[0]) | (std::uint32_t(rgb[1]) << 8) | (std::uint32_t(rgb[2]) << 16);
}

// In the folder the test runs in, which is one on every system the tests run on.
std::string tempPath(const char* name) {
    return name;
}

TEST(SurfacePicture, TheDibHoldsEveryPixelBottomUpAndLeavesNoObject) {
    HeadlessPlot plot(WIDTH, HEIGHT);
    paintSample();
    // Counted after painting, so that a difference can come only from making the bitmap.
    const platform::GdiObjectCounts before = platform::gdiObjectCounts();
    const std::vector<unsigned char> dib = surfaceDib(g_mainSurface);
    const platform::GdiObjectCounts after = platform::gdiObjectCounts();
    EXPECT_EQ(after.bitmaps, before.bitmaps);
    EXPECT_EQ(after.memoryDCs, before.memoryDCs);
    // With the 40-byte header this is 40 + 5 * 24 = 160 bytes. It is an ASSERT because the reads
    // below index up to that size.
    ASSERT_EQ(dib.size(), sizeof(BITMAPINFOHEADER) + 24u * HEIGHT);  // rows of 21 bytes, padded
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    EXPECT_EQ(header.biSize, sizeof header);
    EXPECT_EQ(header.biWidth, WIDTH);
    // A positive height marks the rows as stored bottom-up.
    EXPECT_EQ(header.biHeight, HEIGHT);
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, DWORD(BI_RGB));
    const platform::ShownPixels shown = pixelsOf(g_mainSurface);
    for (int y = 0; y < HEIGHT; ++y) {
        // The picture's top row lies last: y = 0 starts at byte 40 + 4 * 24 = 136, y = 4 at byte
        // 40.
        const unsigned char* row = dib.data() + sizeof header + std::size_t(HEIGHT - 1 - y) * 24;
        for (int x = 0; x < WIDTH; ++x) {
            const unsigned char* p = row + 3 * x;
            // A 24-bit bitmap stores blue, green, red, so the bytes are turned round for colorref.
            const unsigned char rgb[3] = {p[2], p[1], p[0]};
            EXPECT_EQ(colorref(rgb), shown.at(x, y)) << x << "," << y;
        }
    }
}

TEST(SurfacePicture, PngAndPpmFilesHoldEveryPixel) {
    HeadlessPlot plot(WIDTH, HEIGHT);
    paintSample();
    const platform::ShownPixels shown = pixelsOf(g_mainSurface);
    const std::string ppm = tempPath("vertlan-surface-picture.ppm");
    const std::string png = tempPath("vertlan-surface-picture.png");
    std::string problem;
    // Widening byte by byte is right only while the names are plain ASCII.
    const std::wstring ppmWide(ppm.begin(), ppm.end());
    const std::wstring pngWide(png.begin(), png.end());
    ASSERT_TRUE(writeSurfacePicture(g_mainSurface, ppmWide.c_str(), PICTURE_PPM, problem))
        << problem;
    ASSERT_TRUE(writeSurfacePicture(g_mainSurface, pngWide.c_str(), PICTURE_PNG, problem))
        << problem;

    const std::string ppmBytes = fileBytes(ppm);
    const std::string header = "P6\n7 5\n255\n";
    // PPM rows carry no padding: 11 + 3 * 35 = 116 bytes.
    ASSERT_EQ(ppmBytes.size(), header.size() + 3u * WIDTH * HEIGHT);
    EXPECT_EQ(ppmBytes.substr(0, header.size()), header);
    int width = 0, height = 0, channels = 0;
    // The last argument asks for three bytes a pixel whatever the PNG holds, so both files can be
    // indexed alike.
    unsigned char* decoded = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    // Both pictures run from the top row down, so one index serves all three: i = 9 is x = 2, y =
    // 1.
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        const auto* fromPpm =
            reinterpret_cast<const unsigned char*>(ppmBytes.data()) + header.size() + 3 * i;
        EXPECT_EQ(colorref(fromPpm), shown.pixels[std::size_t(i)]) << i;
        EXPECT_EQ(colorref(decoded + 3 * i), shown.pixels[std::size_t(i)]) << i;
    }
    stbi_image_free(decoded);
    std::remove(ppm.c_str());
    std::remove(png.c_str());
}

TEST(SurfacePicture, AFileThatCannotBeWrittenIsReportedAndNotLeft) {
    HeadlessPlot plot(WIDTH, HEIGHT);
    // The test never makes this folder, so the file cannot be created in it.
    const std::string path = tempPath("vertlan-no-such-folder/picture.png");
    const std::wstring wide(path.begin(), path.end());
    std::string problem;
    EXPECT_FALSE(writeSurfacePicture(g_mainSurface, wide.c_str(), PICTURE_PNG, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(PlotAxes, ColumnsAndRowsStandForTheTracersValues) {
    struct Case {
        std::int32_t low, high, pixels;
        double at, column, row;
    };
    // Columns count up from low and rows down from high: pixel 1 of 400 over -10..10 is -10 + 20 /
    // 400 = -9.95 across and 9.95 down. A position equal to the pixel count gives the far bound.
    const Case cases[] = {
        {-10, 10, 500, 0, -10, 10},     {-10, 10, 500, 250, 0, 0}, {-10, 10, 500, 500, 10, -10},
        {-10, 10, 400, 1, -9.95, 9.95}, {0, 3, 300, 100, 1, 2},    {-7, 7, 300, 150, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(columnX(c.low, c.high, c.pixels, c.at), c.column) << c.at;
        EXPECT_DOUBLE_EQ(rowValue(c.low, c.high, c.pixels, c.at), c.row) << c.at;
    }
}

}  // namespace
