// Windows that exist only in memory, for tools and tests that draw without a screen: each keeps
// a client-sized picture that the GDI's window DCs draw into and that can be read back.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "platform/window_host.h"

namespace platform {

// A window with a white client area of width x height pixels; `parent` is what GetParent gives
// (null: a top-level window). Installs the in-memory host as the GDI's window host.
HWND createHeadlessWindow(std::int32_t width, std::int32_t height, HWND parent = nullptr);
void destroyHeadlessWindow(HWND window);

// The window's kept picture (COLORREF 0x00BBGGRR, row-major); empty for an unknown handle.
// Valid until the window is destroyed.
WindowPixels headlessWindowPixels(HWND window);
// How many times the GDI has reported a change of the window's picture.
std::int32_t headlessWindowUpdates(HWND window);

}  // namespace platform
