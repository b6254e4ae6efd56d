// Writing a picture to a file, whole or not at all (platform/file_replacement.h): binary PPM
// (P6) and PNG, both in plain C++ (PNG through stb_image_write).
#pragma once

#include <string>

#include "platform/window_pixels.h"

namespace platform {

// Both return false, with the reason in `problem`, when the file cannot be written; the path's
// bytes are taken as given.
bool writePpmFile(const std::string& path, const WindowPixels& image, std::string& problem);
bool writePngFile(const std::string& path, const WindowPixels& image, std::string& problem);

// The path a file dialog gave (UTF-16 on Windows, UTF-32 elsewhere) as the files above take it:
// UTF-8. A lone surrogate becomes U+FFFD.
std::string filePathOf(const wchar_t* path);

}  // namespace platform
