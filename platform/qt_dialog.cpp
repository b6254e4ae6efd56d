#include "platform/qt_dialog.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt_controls.h"
#include "platform/qt_dialog_units.h"
#include "platform/qt_handles.h"
#include "platform/qt_screen_pixels.h"
#include "platform/qt_text.h"
#include "platform/rc/window_styles.h"

namespace platform::qt {

using namespace platform::styles;

DialogWindow::DialogWindow(const rc::DialogResource& r, DLGPROC proc, LPARAM initParam,
                           QWidget* owner)
    : QWidget(owner), proc_(proc), initParam_(initParam) {
    handle_ = registerWindow({this, this, 0, true});
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (r.style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (r.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (r.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    if (owner != nullptr) setWindowModality(Qt::ApplicationModal);
    setWindowTitle(fromCp1251(r.caption));
    // The pointer's moves over the dialog and its see-through statics are WM_MOUSEMOVE.
    setMouseTracking(true);
    setFont(dialogFont(r.fontPointSize, r.fontWeight, r.fontItalic, isFixedPitchFace(r.fontFace)));
    // The template's size is the client area's, and the user cannot change it.
    setFixedSize(std::clamp(dialogUnitsToPixelsX(r.cx), 1, MAX_WINDOW_SIDE),
                 std::clamp(dialogUnitsToPixelsY(r.cy), 1, MAX_WINDOW_SIDE));
    QScreen* screen = QGuiApplication::primaryScreen();
    if ((r.style & DS_CENTER) && screen != nullptr) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    } else if (screen != nullptr) {
        move(screen->geometry().topLeft() +
             QPoint(dialogUnitsToPixelsX(r.x), dialogUnitsToPixelsY(r.y)));
    }
    controls_.reserve(r.controlCount);
    for (std::size_t i = 0; i < r.controlCount; ++i) {
        const rc::ControlResource& cr = r.controls[i];
        Control c;
        c.id = cr.id;
        c.controlClass = cr.controlClass;
        c.style = cr.style;
        c.handle = registerWindow({nullptr, this, cr.id, false});
        controls_.push_back(c);
    }
    // Created in template order, which is also Qt's tab order.
    for (std::size_t i = 0; i < r.controlCount; ++i) {
        createControlWidget(*this, r.controls[i], controls_[i]);
        setWindowWidget(controls_[i].handle, controls_[i].widget);
    }
    // Group boxes lie under the controls they frame.
    for (Control& c : controls_) {
        if (c.controlClass == rc::ControlClass::Button && (c.style & BS_TYPEMASK) == BS_GROUPBOX)
            c.widget->lower();
    }
}

DialogWindow::~DialogWindow() {
    for (const Control& c : controls_) unregisterWindow(c.handle);
    unregisterWindow(handle_);
    if (loop_ != nullptr) loop_->exit();
}

void DialogWindow::start() {
    HWND firstTabStop = nullptr;
    QWidget* firstWidget = nullptr;
    for (const Control& c : controls_) {
        if ((c.style & WS_TABSTOP) && (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED)) {
            firstTabStop = c.handle;
            firstWidget = c.widget;
            break;
        }
    }
    const INT_PTR focusIt = send(WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam_);
    if (ended_) return;
    // A procedure that answers 0 has set the focus itself or wants none on a control: the
    // keyboard then talks to the dialog, where Enter and Escape still work.
    if (focusIt != 0 && firstWidget != nullptr) {
        firstWidget->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    show();
    // The window system's exposures, not Qt's repaints of single controls (a caret's blink),
    // are what make the dialog need painting.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

void DialogWindow::runModalLoop() {
    QEventLoop loop;
    loop_ = &loop;
    // Another loop's exit (the application quitting) does not end the dialog; only EndDialog does.
    while (!ended_) loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

INT_PTR DialogWindow::send(UINT message, WPARAM wParam, LPARAM lParam) {
    return proc_ != nullptr ? proc_(handle_, message, wParam, lParam) : 0;
}

void DialogWindow::notify(const Control& c, WORD code) {
    if (ended_) return;
    send(WM_COMMAND, MAKEWPARAM(c.id, code), reinterpret_cast<LPARAM>(c.handle));
}

void DialogWindow::end(INT_PTR result) {
    ended_ = true;
    result_ = result;
    hide();
    if (loop_ != nullptr) loop_->exit();
}

Control* DialogWindow::control(int id) {
    for (Control& c : controls_) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

Control* DialogWindow::control(HWND handle) {
    for (Control& c : controls_) {
        if (c.handle == handle) return &c;
    }
    return nullptr;
}

void DialogWindow::schedulePaintMessage() {
    if (paintPending_ || ended_ || renderingForRead_) return;
    paintPending_ = true;
    // Sent from the loop rather than from inside Qt's painting, so that the procedure's own
    // presents may paint at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            paintPending_ = false;
            if (!ended_) send(WM_PAINT, 0, 0);
        },
        Qt::QueuedConnection);
}

bool DialogWindow::dialogKey(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!ended_) send(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!ended_) send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    return false;
}

Control* DialogWindow::controlOf(QObject* object) {
    for (Control& c : controls_) {
        if (c.widget != nullptr &&
            (c.widget == object || c.widget->isAncestorOf(qobject_cast<QWidget*>(object))))
            return &c;
    }
    return nullptr;
}

void DialogWindow::sendContextMenu(HWND window, const QPoint* globalPosition) {
    if (ended_ || !isEnabled()) return;
    LPARAM where = -1;
    if (globalPosition != nullptr) {
        const QPoint at = toScreenPixels(this, *globalPosition);
        where = MAKELPARAM(at.x(), at.y());
    }
    send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), where);
}

// A right click or the keyboard's menu request on a control, as the platform's controls pass
// it on: an edit field shows its own menu; a list box or a button reports itself to the
// dialog; a static text or frame lets the click through to the dialog beneath it.
bool DialogWindow::contextMenuEventFor(QObject* watched, QContextMenuEvent* event) {
    Control* c = controlOf(watched);
    if (c == nullptr || qobject_cast<QLineEdit*>(c->widget) != nullptr) return false;
    if (c->controlClass == rc::ControlClass::Static) return false;  // on to the dialog
    if (event->reason() == QContextMenuEvent::Keyboard) {
        sendContextMenu(c->handle, nullptr);
    } else {
        const QPoint at = event->globalPos();
        sendContextMenu(c->handle, &at);
    }
    return true;
}

// Shift+F10 and the menu key ask the window with the focus for its menu.
bool DialogWindow::contextMenuKey(QObject* watched, QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool asked = (event->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
                       (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
    if (!asked) return false;
    // A key a control left unhandled comes on to the dialog: the focus says whose it is.
    Control* c = watched == this ? control(focusHandle()) : controlOf(watched);
    if (c != nullptr && qobject_cast<QLineEdit*>(c->widget) != nullptr) return false;
    if (event->type() == QEvent::KeyPress)
        sendContextMenu(c != nullptr ? c->handle : handle_, nullptr);
    return true;
}

// Enter and Escape belong to the dialog whichever control has the focus, before the control
// sees them, as in the platform's dialog manager.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        schedulePaintMessage();
        return QWidget::eventFilter(watched, event);
    }
    // The window's own copy of a key comes first, before the control with the focus gets it:
    // a menu request is left to that control, so that it names itself.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched != windowHandle()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (keyFiltered(key) || contextMenuKey(watched, key)) return true;
    }
    // The pointer went from the dialog's own area onto a control, which is another window.
    if (event->type() == QEvent::Enter && controlOf(watched) != nullptr) mouseLeft();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && dialogKey(key->key())) return true;
    }
    if (event->type() == QEvent::ContextMenu &&
        contextMenuEventFor(watched, static_cast<QContextMenuEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // With a control in the focus the key went to it first, through the filters; one it left
    // unhandled comes on here, and is not filtered twice.
    const bool filteredAlready = focusWidget() != nullptr && focusWidget() != this;
    if ((!filteredAlready && keyFiltered(event)) || contextMenuKey(this, event)) return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && dialogKey(event->key())) return;
    QWidget::keyPressEvent(event);
}

// Over the dialog itself, or a static control that lets clicks through; from the keyboard, for
// the window with the focus, unless that is a field, whose own menu it is.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const HWND focused = focusHandle();
        Control* c = control(focused);
        if (c == nullptr || qobject_cast<QLineEdit*>(c->widget) == nullptr)
            sendContextMenu(focused, nullptr);
    } else {
        const QPoint at = event->globalPos();
        sendContextMenu(handle_, &at);
    }
}

// The title bar's close asks the procedure; only EndDialog closes. Left unhandled (0), the
// dialog manager answers WM_CLOSE with the Cancel command, as the platform does. A request made
// while a box is open (or while a command ran that then opened one) waits for the box.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (ended_) return;
    if (openBoxes_ > 0) {
        closeWaiting_ = true;
        return;
    }
    requestClose();
}

void DialogWindow::boxClosed() {
    if (--openBoxes_ > 0 || !closeWaiting_) return;
    closeWaiting_ = false;
    // From the loop, so that the command that showed the box ends first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!ended_) requestClose();
        },
        Qt::QueuedConnection);
}

void DialogWindow::requestClose() {
    if (send(WM_CLOSE, 0, 0) == 0 && !ended_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!ended_) send(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace platform::qt
