// The tooltip control: a small window without a frame that shows a text beside the pointer,
// placed and shown by the program's TTM_ messages (tracking tooltips).
#pragma once

#include <QLabel>
#include <QString>

#include "platform/win32.h"

namespace platform::qt {

class TipWindow : public QLabel {
  public:
    TipWindow();

    LRESULT message(UINT message, WPARAM wParam, LPARAM lParam);
    bool active() const { return active_; }

  private:
    bool active_ = false;
    QPoint place_;
    int maxWidth_ = -1;

    void setTipText(const QString& text);
    void moveToPlace();
};

// Null for anything but a live tooltip's handle.
TipWindow* findTipWindow(HWND window);

}  // namespace platform::qt
