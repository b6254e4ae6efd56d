/*
 * Answers the GDI's questions about a window handle: how large the window is and which memory
 * holds its picture. Each call looks the handle up afresh; a plot frame answers from its kept
 * picture, while other windows have only a size, taken from the widget. Changes the GDI reports go
 * straight to the frame's present().
 */
#include "platform/qt_window_host.h"

#include <QWidget>
#include <cmath>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_plot_frame.h"
#include "platform/window_host.h"

namespace platform::qt {

namespace {

PlotFrame* plotFrameOf(HWND window) {
    const WindowEntry* e = findWindow(window);
    if (e == nullptr || e->isDialog || e->dialog == nullptr) return nullptr;
    Control* c = e->dialog->control(window);
    return c != nullptr ? c->plotFrame : nullptr;
}

class QtWindowHost : public WindowHost {
  public:
    bool clientSize(HWND window, std::int32_t& width, std::int32_t& height) override {
        if (PlotFrame* frame = plotFrameOf(window)) {
            WindowPixels p = frame->pixels();
            width = p.width;
            height = p.height;
            return true;
        }
        const WindowEntry* e = findWindow(window);
        if (e == nullptr || e->widget == nullptr) return false;
        // Sizes are in the screen's pixels: a widget 101 wide at ratio 1.25 gives 126.25, so 126.
        const qreal ratio = e->widget->devicePixelRatioF();
        width = static_cast<std::int32_t>(std::lround(e->widget->width() * ratio));
        height = static_cast<std::int32_t>(std::lround(e->widget->height() * ratio));
        return true;
    }

    bool windowPixels(HWND window, WindowPixels& out) override {
        PlotFrame* frame = plotFrameOf(window);
        if (frame == nullptr) return false;
        out = frame->pixels();
        // A frame without area has null pixels and counts as having no picture, though `out` is
        // already filled.
        return out.pixels != nullptr;
    }

    void windowPixelsChanged(HWND window, const RECT& changed) override {
        if (PlotFrame* frame = plotFrameOf(window)) frame->present(changed);
    }
};

}  // namespace

void installWindowHost() {
    static QtWindowHost host;
    setWindowHost(&host);
}

}  // namespace platform::qt
