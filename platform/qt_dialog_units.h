// Dialog units to pixels with the base units of the templates' 8-point MS Sans Serif: 6 pixels
// per 4 horizontal units, 13 pixels per 8 vertical units. Qt's own scaling then multiplies by
// the screen's scale factor, as the platform scales its base units with the screen.
#pragma once

#include <cstdint>

namespace platform::qt {

// a * b / c rounded half away from zero, as the platform's MulDiv rounds.
constexpr int mulDiv(int a, int b, int c) {
    std::int64_t n = std::int64_t(a) * b;
    std::int64_t q = n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c);
    return static_cast<int>(q);
}

constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;

constexpr int dialogUnitsToPixelsX(int units) {
    return mulDiv(units, BASE_UNIT_X, 4);
}
constexpr int dialogUnitsToPixelsY(int units) {
    return mulDiv(units, BASE_UNIT_Y, 8);
}

// A template may give any 16-bit size. Windows and pictures beyond this many pixels a side
// (or below none) would only exhaust memory; no screen shows them.
constexpr int MAX_WINDOW_SIDE = 4096;

}  // namespace platform::qt
