// The pixels behind a window DC, kept by the window host.
#pragma once

#include "platform/gdi_handles.h"

namespace platform::gdi {

// The window's kept picture and the window itself; false for anything but a window DC whose
// window has a picture.
bool windowDcPixels(HDC handle, PixelBuffer& out, HWND& window);

}  // namespace platform::gdi
