// Writing a picture to a file: binary PPM (P6) in plain C++, PNG through Qt.
#pragma once

#include <string>

#include "platform/window_host.h"

namespace platform {

// Both return false when the file cannot be written.
bool writePpmFile(const std::string& path, const WindowPixels& image);
// Only in builds with Qt (target vertlan_image_file).
bool writePngFile(const std::string& path, const WindowPixels& image);

}  // namespace platform
