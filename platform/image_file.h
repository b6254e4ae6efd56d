// Writing a picture to a file, whole or not at all (platform/file_replacement.h): binary PPM
// (P6) and PNG, both in plain C++ (PNG through stb_image_write).
#pragma once

#include <string>

#include "platform/window_host.h"

namespace platform {

// Both return false, with the reason in `problem`, when the file cannot be written; the path's
// bytes are taken as given.
bool writePpmFile(const std::string& path, const WindowPixels& image, std::string& problem);
bool writePngFile(const std::string& path, const WindowPixels& image, std::string& problem);

}  // namespace platform
