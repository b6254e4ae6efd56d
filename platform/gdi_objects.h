// Creating, selecting and deleting GDI objects; shared by the memory and window DC calls.
#pragma once

#include "platform/gdi_handles.h"

namespace platform::gdi {

// A fresh DC of `kind` holding the stock pen (and, for a memory DC, the stock bitmap).
HDC createDc(Kind kind, HWND window);

// Gives up what the DC holds and frees it; false when `handle` is no live DC of `kind`.
bool destroyDc(HDC handle, Kind kind);

// The pixels of the bitmap selected into a memory DC; false for anything else.
bool memoryDcPixels(HDC handle, PixelBuffer& out);

}  // namespace platform::gdi
