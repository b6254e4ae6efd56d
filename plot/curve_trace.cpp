#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "engine/cp1251_literal.h"
#include "engine/evaluate_formula.h"
#include "engine/name_substitution.h"
#include "engine/number_text.h"
#include "engine/numeric_conversions.h"
#include "plot/curve_colour.h"
#include "plot/curve_item.h"
#include "plot/function_registry.h"
#include "plot/plot_axes.h"

namespace {

// One sample of the formula at the x of column t (t = -1 is one column left of X1).
struct Sample {
    double x;
    double value;
    bool failed;
};

Sample sampleAt(const ExprText& formula, double t, std::int32_t width, std::int32_t X1,
                std::int32_t X2) {
    Sample s;
    s.x = columnX(X1, X2, width, t);
    // The formula sees x as its "%f" text.
    formatFixed(s.x, g_varValueText, sizeof g_varValueText);
    s.value = evaluateFormula(formula);
    s.failed = g_pointFailed != 0;
    g_pointFailed = 0;
    return s;
}

// A row beyond the 32-bit range (a huge value, an infinity) is taken as the nearest row that
// range holds, so the segment still heads off the edge the value lies beyond; the device clips
// it there. Without clamping such rows would wrap around and draw toward the opposite edge.
std::int32_t rowOf(double row) {
    if (row > 2147483647.0) row = 2147483647.0;
    if (row < -2147483648.0) row = -2147483648.0;
    return roundToInt(row);
}

// The error box belongs to the dialog: the top-level window that holds the plot's window.
HWND topLevelWindow(HWND window) {
    HWND top = window;
    for (HWND parent = GetParent(top); parent != nullptr; parent = GetParent(top)) top = parent;
    return top;
}

}  // namespace

void CurveItem::traceCurve(DrawSurface target, bool quiet, std::int32_t functionIndex,
                           std::int32_t mode, std::int32_t X1, std::int32_t X2, std::int32_t Y1,
                           std::int32_t Y2) {
    const std::int32_t width = target.clientRect.right;
    const std::int32_t height = target.clientRect.bottom;
    const std::int32_t spanY = boundsSpan(Y1, Y2);

    const ExprText formula = g_registry.texts[functionIndex];
    HPEN pen = CreatePen(PS_DASH, 2, nextCurveColour());
    HGDIOBJ targetEntryPen = SelectObject(target.memoryDC, pen);
    // The picture of the previous trace is replaced, so its bitmap and DCs go now.
    if (surface.memoryDC != nullptr) surface.releaseSurface();
    surface.createSurface(target.window);
    HGDIOBJ ownEntryPen = SelectObject(surface.memoryDC, pen);
    bool penUp = true;

    // A derivative's column 0 gets a real backward quotient from one more sample to the left of
    // X1; it only places the pen, and the segment to column 1 starts from there.
    Sample previous{};
    if (mode == CURVE_DERIVATIVE) previous = sampleAt(formula, -1.0, width, X1, X2);

    for (double t = 0.0; t <= width; t += 1.0) {
        const Sample sample = sampleAt(formula, t, width, X1, X2);
        double value = sample.value;
        bool hasValue = !sample.failed;
        if (mode == CURVE_DERIVATIVE) {
            value = (sample.value - previous.value) / (sample.x - previous.x);
            // A quotient formed with a sample that had no value has no value either.
            hasValue = hasValue && !previous.failed;
            previous = sample;
        }
        const double rowExact = height - ((value - Y1) * height) / spanY;
        // A value that is no number has no row to draw to.
        if (std::isnan(rowExact)) hasValue = false;
        const std::int32_t px = roundToInt(t);
        const std::int32_t py = rowOf(rowExact);

        for (HDC dc : {target.memoryDC, surface.memoryDC}) {
            if (penUp) {
                MoveToEx(dc, px, py, nullptr);
            } else if (hasValue) {
                LineTo(dc, px, py);
            }
        }
        if (!quiet) target.presentSurface(target.window);
        penUp = !hasValue;
    }

    // Only the last column's messages are left: one box per trace at most.
    if (g_errorText[0] != '\0') {
        MessageBoxA(topLevelWindow(target.window), g_errorText, cp1251(u8"Ошибка").c_str(), MB_OK);
    }
    SelectObject(target.memoryDC, targetEntryPen);
    SelectObject(surface.memoryDC, ownEntryPen);
    DeleteObject(pen);
}
