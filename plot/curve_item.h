// One curve of a function (or of its derivative): its flags and its cached picture.
#pragma once

#include <cstdint>

#include "plot/draw_surface.h"

constexpr std::int32_t CURVE_FUNCTION = 0;
constexpr std::int32_t CURVE_DERIVATIVE = 1;

struct CurveItem {
    unsigned char visible;
    unsigned char ready;
    DrawSurface surface;

    void traceCurve(DrawSurface target, bool quiet, std::int32_t functionIndex, std::int32_t mode,
                    std::int32_t X1, std::int32_t X2, std::int32_t Y1, std::int32_t Y2);
};
