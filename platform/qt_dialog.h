// A dialog built from a template: a fixed-size top-level window whose controls report to the
// dialog procedure as the platform's dialog manager reports to it.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "platform/rc/resource_table.h"
#include "platform/win32.h"

class QEventLoop;

namespace platform::qt {

class PlotFrame;

struct Control {
    int id = 0;
    HWND handle = nullptr;
    rc::ControlClass controlClass = rc::ControlClass::Static;
    std::uint32_t style = 0;
    QWidget* widget = nullptr;
    PlotFrame* plotFrame = nullptr;  // set for the black-frame static
    QString windowText;              // the text of a control that shows none (a list box, a frame)
};

class DialogWindow : public QWidget {
  public:
    // An owned dialog is a window of its own above `owner`, modal for the whole program.
    DialogWindow(const rc::DialogResource& resource, DLGPROC proc, LPARAM initParam,
                 QWidget* owner = nullptr);
    ~DialogWindow() override;

    HWND handle() const { return handle_; }
    // Sends WM_INITDIALOG, sets the first focus and shows the window unless the procedure
    // already ended the dialog.
    void start();
    // Runs the modal loop until EndDialog.
    void runModalLoop();

    INT_PTR send(UINT message, WPARAM wParam, LPARAM lParam);
    void notify(const Control& control, WORD code);
    void end(INT_PTR result);
    bool ended() const { return ended_; }
    INT_PTR result() const { return result_; }

    Control* control(int id);
    Control* control(HWND handle);
    const std::vector<Control>& controls() const { return controls_; }
    // A paint message follows each exposure of the window, once.
    void schedulePaintMessage();
    // Paints that only render the window for reading (a test's grab) ask for no paint message.
    void setRenderingForRead(bool on) { renderingForRead_ = on; }
    // A message box owned by the dialog opens or closes. While one is open the dialog takes no
    // input, and a request to close it waits: it is carried out once the last box is closed,
    // after the command that opened the box has returned.
    void boxOpened() { ++openBoxes_; }
    void boxClosed();
    // WM_MOUSELEAVE is sent once when the pointer next leaves the dialog's own area.
    void trackMouseLeave(bool on) { trackingLeave_ = on; }
    // The control with the keyboard focus, or the dialog itself.
    HWND focusHandle();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    HWND handle_ = nullptr;
    DLGPROC proc_;
    LPARAM initParam_;
    std::vector<Control> controls_;
    bool ended_ = false;
    INT_PTR result_ = 0;
    bool paintPending_ = false;
    bool renderingForRead_ = false;
    bool trackingLeave_ = false;
    QEventLoop* loop_ = nullptr;
    int openBoxes_ = 0;
    bool closeWaiting_ = false;

    bool dialogKey(int key);
    void requestClose();
    // The control whose widget (or a part of it, such as a list's viewport) `object` is.
    Control* controlOf(QObject* object);
    // WM_CONTEXTMENU for `window`, at `globalPosition` or, from the keyboard, at none.
    void sendContextMenu(HWND window, const QPoint* globalPosition);
    bool contextMenuEventFor(QObject* watched, QContextMenuEvent* event);
    bool contextMenuKey(QObject* watched, QKeyEvent* event);
    // The key message through the message filter hooks; true when one of them kept it.
    bool keyFiltered(QKeyEvent* event);
    void sendMouse(UINT message, const QMouseEvent* event);
    void mouseLeft();
};

}  // namespace platform::qt
