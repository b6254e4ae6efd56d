// The black-frame static: a window that keeps the picture last copied to it through the GDI
// and shows it again whenever it is repainted.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "platform/window_host.h"

namespace platform::qt {

class PlotFrame : public QWidget {
  public:
    PlotFrame(QWidget* parent, const QRect& geometry);

    WindowPixels pixels();
    // The GDI changed `changed` of the kept picture: put what differs from the screen on it now.
    void present(const RECT& changed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint32_t> kept_;      // COLORREF, what was last copied to the window
    std::vector<std::uint32_t> onScreen_;  // COLORREF, what was last put on the screen
    QImage shown_;                         // onScreen_ in the screen's format

    QRect differingPart(const QRect& area) const;
    void waitUntilShown();
    void copyToShown(const QRect& area);
};

}  // namespace platform::qt
