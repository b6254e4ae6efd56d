// The platform counts window and screen coordinates in the screen's pixels; Qt counts them in
// its device-independent units, which the window's scale factor turns into pixels.
#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QWidget>
#include <cmath>

namespace platform::qt {

inline qreal pixelRatio(const QWidget* widget) {
    return widget != nullptr ? widget->devicePixelRatioF() : qGuiApp->devicePixelRatio();
}

inline QPoint toScreenPixels(const QWidget* widget, QPoint logical) {
    const qreal ratio = pixelRatio(widget);
    return QPoint(int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio)));
}

inline QPoint fromScreenPixels(const QWidget* widget, QPoint pixels) {
    const qreal ratio = pixelRatio(widget);
    return QPoint(int(std::floor(pixels.x() / ratio)), int(std::floor(pixels.y() / ratio)));
}

}  // namespace platform::qt
