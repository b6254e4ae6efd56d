// Read-only looks into the software GDI, for tests and tools: the pixels of a bitmap and how many
// objects are alive (to show that a routine deletes what it creates). The program never uses it.
#pragma once

#include <cstdint>

#include "platform/test_seams.h"
#include "platform/win32.h"

namespace platform {

// The pixels of a bitmap, or of the bitmap selected into a memory DC; empty for anything else.
ShownPixels bitmapPixels(HBITMAP bitmap);
ShownPixels memoryDcPixels(HDC memoryDC);

// Live objects created by the program; the stock bitmap and pen are not counted.
struct GdiObjectCounts {
    std::int32_t bitmaps = 0;
    std::int32_t pens = 0;
    std::int32_t memoryDCs = 0;
    std::int32_t windowDCs = 0;
};
GdiObjectCounts gdiObjectCounts();

}  // namespace platform
