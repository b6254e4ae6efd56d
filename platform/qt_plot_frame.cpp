#include "platform/qt_plot_frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/qt_dialog_units.h"

namespace platform::qt {

namespace {

QRgb toScreen(std::uint32_t colorref) {
    return qRgb(static_cast<int>(colorref & 0xFF), static_cast<int>((colorref >> 8) & 0xFF),
                static_cast<int>((colorref >> 16) & 0xFF));
}

std::uint32_t toColorref(QRgb rgb) {
    return static_cast<std::uint32_t>(qRed(rgb)) | (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
           (static_cast<std::uint32_t>(qBlue(rgb)) << 16);
}

}  // namespace

PlotFrame::PlotFrame(QWidget* parent, const QRect& geometry) : QWidget(parent) {
    setGeometry(geometry);
    // Every pixel comes from the kept picture, so nothing needs to be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The picture is kept in the screen's pixels, which is what the GDI sizes its bitmaps by.
    // Its size is fixed here, as a surface's size is fixed when it is made.
    const qreal ratio = devicePixelRatioF();
    const long side = MAX_WINDOW_SIDE;
    width_ = static_cast<std::int32_t>(std::clamp(std::lround(geometry.width() * ratio), 0L, side));
    height_ =
        static_cast<std::int32_t>(std::clamp(std::lround(geometry.height() * ratio), 0L, side));
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Until something is copied to it the window shows its one-pixel black frame on the
    // dialog's background.
    const std::uint32_t background = toColorref(parent->palette().color(QPalette::Window).rgb());
    kept_.assign(count, background);
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            if (x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1)
                kept_[std::size_t(y) * width_ + x] = 0;
        }
    }
    onScreen_ = kept_;
    shown_ = QImage(width_, height_, QImage::Format_RGB32);
    shown_.setDevicePixelRatio(ratio);
    copyToShown(QRect(0, 0, width_, height_));
}

WindowPixels PlotFrame::pixels() {
    WindowPixels out;
    out.pixels = kept_.empty() ? nullptr : kept_.data();
    out.width = width_;
    out.height = height_;
    out.stride = width_;
    return out;
}

void PlotFrame::present(const RECT& changed) {
    const std::int64_t left = std::max<std::int64_t>(changed.left, 0);
    const std::int64_t top = std::max<std::int64_t>(changed.top, 0);
    const std::int64_t right = std::min<std::int64_t>(changed.right, width_);
    const std::int64_t bottom = std::min<std::int64_t>(changed.bottom, height_);
    if (left >= right || top >= bottom) return;
    // A present copies the whole picture while usually only a column of it is new; putting
    // only the part that differs on the screen keeps a present far cheaper than a repaint.
    const QRect dirty =
        differingPart(QRect(int(left), int(top), int(right - left), int(bottom - top)));
    if (dirty.isEmpty()) return;
    copyToShown(dirty);
    if (!isVisible()) return;  // the first paint shows it
    const qreal ratio = shown_.devicePixelRatio();
    const QRect logical(
        QPoint(int(std::floor(dirty.left() / ratio)), int(std::floor(dirty.top() / ratio))),
        QPoint(int(std::ceil((dirty.right() + 1) / ratio)) - 1,
               int(std::ceil((dirty.bottom() + 1) / ratio)) - 1));
    // Paints and flushes to the window system at once, without returning to the event loop.
    repaint(logical);
    waitUntilShown();
}

void PlotFrame::waitUntilShown() {
    // A flush only sends the picture; under load the X server may not have drawn it yet when
    // another client looks. One round trip makes it handle everything sent before.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

QRect PlotFrame::differingPart(const QRect& area) const {
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = area.right() + 1;
    int lastColumn = area.left() - 1;
    const std::size_t bytes = std::size_t(area.width()) * sizeof(std::uint32_t);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint32_t* a = kept_.data() + std::size_t(y) * width_ + area.left();
        const std::uint32_t* b = onScreen_.data() + std::size_t(y) * width_ + area.left();
        if (std::memcmp(a, b, bytes) == 0) continue;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        int from = 0;
        while (a[from] == b[from]) ++from;
        int to = area.width() - 1;
        while (a[to] == b[to]) --to;
        firstColumn = std::min(firstColumn, area.left() + from);
        lastColumn = std::max(lastColumn, area.left() + to);
    }
    if (firstRow < 0) return QRect();
    return QRect(QPoint(firstColumn, firstRow), QPoint(lastColumn, lastRow));
}

void PlotFrame::copyToShown(const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        const std::size_t row = std::size_t(y) * width_;
        for (int x = area.left(); x <= area.right(); ++x) {
            onScreen_[row + x] = kept_[row + x];
            line[x] = toScreen(kept_[row + x]);
        }
    }
}

void PlotFrame::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect r = event->rect();
    const qreal ratio = shown_.devicePixelRatio();
    painter.drawImage(QRectF(r), shown_,
                      QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
}

}  // namespace platform::qt
