// The link between the software GDI and whatever shows windows (the Qt backend, or a fake in
// tests). The GDI draws window DCs into the pixel buffer a window keeps and then tells the host
// which rectangle changed; the host puts that rectangle on the screen before it returns.
// Not part of the Win32 API: nothing above platform/ includes this.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "platform/window_pixels.h"

namespace platform {

class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The client size of a live window; false for a null, destroyed or unknown handle.
    virtual bool clientSize(HWND window, std::int32_t& width, std::int32_t& height) = 0;
    // The window's kept picture, client-sized; false when the window has none (a dialog).
    virtual bool windowPixels(HWND window, WindowPixels& out) = 0;
    // The rectangle [left, right) x [top, bottom) of the kept picture changed: show it now.
    virtual void windowPixelsChanged(HWND window, const RECT& changed) = 0;
};

// The host the GDI asks about windows; null (the default) means no window exists.
void setWindowHost(WindowHost* host);
WindowHost* windowHost();

}  // namespace platform
