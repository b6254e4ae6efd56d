// Window DCs and client sizes, answered by the window host.
#include "platform/gdi_window_dc.h"

#include "platform/gdi_objects.h"
#include "platform/window_host.h"

using namespace platform::gdi;

namespace {

bool hostClientSize(HWND window, std::int32_t& width, std::int32_t& height) {
    platform::WindowHost* host = platform::windowHost();
    if (host == nullptr || window == nullptr) return false;
    return host->clientSize(window, width, height) && width >= 0 && height >= 0;
}

}  // namespace

namespace platform::gdi {

bool windowDcPixels(HDC handle, PixelBuffer& out, HWND& window) {
    Dc* dc = findWindowDc(handle);
    WindowHost* host = windowHost();
    if (dc == nullptr || host == nullptr) return false;
    PixelBuffer kept;
    if (!host->windowPixels(dc->window, kept)) return false;
    // A host's buffer is checked before it is trusted: a picture without pixels is none.
    if (kept.pixels == nullptr || kept.width <= 0 || kept.height <= 0 || kept.stride < kept.width)
        return false;
    out = kept;
    window = dc->window;
    return true;
}

}  // namespace platform::gdi

HDC WINAPI GetDC(HWND hWnd) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!hostClientSize(hWnd, width, height)) return nullptr;
    return createDc(Kind::WindowDc, hWnd);
}

// Any window DC is given back, whatever window is named with it: the platform's common DCs
// do not depend on it either, and refusing would only leak the DC.
int WINAPI ReleaseDC(HWND, HDC hDC) {
    return destroyDc(hDC, Kind::WindowDc) ? 1 : 0;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    if (lpRect == nullptr) return FALSE;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // A failed call leaves an empty rectangle rather than whatever the caller's memory held,
    // since callers size bitmaps from it without testing the result.
    bool known = hostClientSize(hWnd, width, height);
    *lpRect = RECT{0, 0, known ? width : 0, known ? height : 0};
    return known ? TRUE : FALSE;
}
