// A window's picture as the bytes that picture files hold: 8-bit R, G, B per pixel, row by row.
#pragma once

#include <vector>

#include "platform/window_pixels.h"

namespace platform {

std::vector<unsigned char> rgbBytes(const WindowPixels& image);

}  // namespace platform
