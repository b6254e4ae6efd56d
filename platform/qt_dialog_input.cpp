// The dialog's mouse and key input as the platform's messages: WM_MOUSEMOVE, WM_LBUTTONDOWN,
// WM_LBUTTONUP and WM_MOUSEWHEEL for the dialog's own area (with the statics that let the
// pointer through), WM_MOUSELEAVE when asked for, the message filter hooks for every key, and
// the capture, leave tracking and key state calls.
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <vector>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_input.h"
#include "platform/qt_screen_pixels.h"

namespace platform::qt {

namespace {

// The handle is what UnhookWindowsHookEx looks for, the procedure what a dispatch calls. Nothing
// checks that a procedure is hooked only once: hooked twice, it has two handles and runs twice if
// the chain is followed.
struct Hook {
    HHOOK handle;
    HOOKPROC proc;
};

struct Hooks {
    std::vector<Hook> chain;  // the latest first, as the platform calls them
    // Steps by 16 with each hook and never goes back, so a handle already unhooked cannot match a
    // later hook.
    std::uintptr_t next = 0x30000;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

// The hooks one message passes through, and how far it has come: CallNextHookEx goes on from
// there, whichever handle it is given, as the platform ignores it.
struct Dispatch {
    std::vector<Hook> chain;
    std::size_t position = 0;
};
// Set only while runMessageFilters is on the stack, and points into its frame. Null at any other
// time, when CallNextHookEx answers 0.
Dispatch* g_dispatch = nullptr;

WPARAM mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// Each coordinate keeps only its low 16 bits. A point left of or above the origin, which a
// captured mouse can give, must be read back as signed: -5 travels as 0xFFFB.
LPARAM pointLParam(QPoint p) {
    return MAKELPARAM(p.x(), p.y());
}

}  // namespace

InputState& inputState() {
    static InputState s;
    return s;
}

int virtualKey(const QKeyEvent& event) {
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    const int key = event.key();
    // The same Qt key stands for both digit rows, and the keypad modifier tells them apart: 5
    // gives '5' from the main row and VK_NUMPAD0 + 5 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return keypad ? VK_ADD : VK_OEM_PLUS;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Backspace:
            return VK_BACK;
        // Qt turns Shift+Tab into a key of its own. The platform has one code for both, and a hook
        // tells them apart by GetKeyState(VK_SHIFT).
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Menu:
            return VK_APPS;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        default:
            return 0;
    }
}

// Calls only the latest hook. The older ones run if each hook passes the message on through
// CallNextHookEx, so the first hook's result decides for the whole chain: nonzero means the
// message was kept.
bool runMessageFilters(MSG& message) {
    if (hooks().chain.empty()) return false;
    Dispatch dispatch{hooks().chain, 0};  // a hook may unhook itself on the way
    // A hook may run a nested loop that filters messages of its own. Putting the outer dispatch
    // back lets the interrupted one go on from its own position.
    Dispatch* outer = g_dispatch;
    g_dispatch = &dispatch;
    const LRESULT kept =
        dispatch.chain[0].proc(MSGF_DIALOGBOX, 0, reinterpret_cast<LPARAM>(&message));
    g_dispatch = outer;
    return kept != 0;
}

void releaseCaptureForModal() {
    if (inputState().capture != nullptr) ReleaseCapture();
}

// Falls back to the dialog's own handle when nothing in it has the focus, or when the focused
// widget belongs to no control.
HWND DialogWindow::focusHandle() {
    QWidget* focused = focusWidget();
    if (focused != nullptr && focused != this) {
        if (Control* c = controlOf(focused)) return c->handle;
    }
    return handle_;
}

bool DialogWindow::keyFiltered(QKeyEvent* event) {
    // Stored before the hooks run, as they ask GetKeyState about this very key event, and stored
    // even when the key has no code.
    inputState().modifiers = event->modifiers();
    const int key = virtualKey(*event);
    if (key == 0 || ended_) return false;
    // The repeat count in the low word; bit 30 set when the key was down already.
    LPARAM flags = 1;
    if (event->isAutoRepeat()) flags |= LPARAM(1) << 30;
    MSG message{focusHandle(),
                event->type() == QEvent::KeyPress ? UINT(WM_KEYDOWN) : UINT(WM_KEYUP),
                WPARAM(key),
                flags,
                0,
                POINT{}};
    return runMessageFilters(message);
}

// The held keys and buttons are recorded before the message goes out, so a handler that calls
// GetKeyState gets the state of this event. An ended dialog still records them but is sent
// nothing.
void DialogWindow::sendMouse(UINT message, const QMouseEvent* event) {
    inputState().modifiers = event->modifiers();
    inputState().buttons = event->buttons();
    if (ended_) return;
    const QPoint at = toScreenPixels(this, event->position().toPoint());
    send(message, mouseKeys(event->buttons(), event->modifiers()), pointLParam(at));
}

void DialogWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) sendMouse(WM_LBUTTONDOWN, event);
    QWidget::mousePressEvent(event);
}

void DialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) sendMouse(WM_LBUTTONUP, event);
    QWidget::mouseReleaseEvent(event);
}

void DialogWindow::mouseMoveEvent(QMouseEvent* event) {
    sendMouse(WM_MOUSEMOVE, event);
    QWidget::mouseMoveEvent(event);
}

void DialogWindow::wheelEvent(QWheelEvent* event) {
    inputState().modifiers = event->modifiers();
    const int turn = event->angleDelta().y();  // eighths of a degree: 120 a notch, as WHEEL_DELTA
    if (turn == 0 || ended_) return;
    // Unlike the other mouse messages, the wheel's carries a position on the screen, not in the
    // dialog.
    const QPoint at = toScreenPixels(this, event->globalPosition().toPoint());
    const WPARAM keys = mouseKeys(event->buttons(), event->modifiers());
    // The turn is signed in the high word: one notch towards the user is -120, sent as 0xFF88, and
    // the receiver must read it as a short.
    send(WM_MOUSEWHEEL, MAKEWPARAM(keys, WORD(short(turn))), pointLParam(at));
}

void DialogWindow::leaveEvent(QEvent* event) {
    mouseLeft();
    QWidget::leaveEvent(event);
}

void DialogWindow::mouseLeft() {
    if (!trackingLeave_ || ended_) return;
    // One request gives one message. The flag is cleared before the send, so that a new request
    // made by the handler is not wiped out afterwards.
    trackingLeave_ = false;
    send(WM_MOUSELEAVE, 0, 0);
}

}  // namespace platform::qt

using namespace platform::qt;

HWND WINAPI SetCapture(HWND hWnd) {
    const HWND before = inputState().capture;
    if (before == hWnd) return before;
    if (findWindow(hWnd) == nullptr) return before;
    // Changed before the old holder is told, so GetCapture inside its WM_CAPTURECHANGED handler
    // already names the new one. Only dialogs are told; a control that loses the capture hears
    // nothing.
    inputState().capture = hWnd;
    if (DialogWindow* d = findDialog(before)) d->send(WM_CAPTURECHANGED, 0, LPARAM(hWnd));
    return before;
}

BOOL WINAPI ReleaseCapture(void) {
    const HWND before = inputState().capture;
    // Cleared first: a handler of WM_CAPTURECHANGED that calls ReleaseCapture again then finds no
    // holder, and the message is not sent over and over.
    inputState().capture = nullptr;
    if (DialogWindow* d = findDialog(before)) d->send(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    // A window that is gone holds nothing.
    if (findWindow(inputState().capture) == nullptr) inputState().capture = nullptr;
    return inputState().capture;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
    if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
    DialogWindow* d = findDialog(lpEventTrack->hwndTrack);
    if (d == nullptr) return FALSE;
    // TME_LEAVE alone turns the tracking on, together with TME_CANCEL it turns it off. A request
    // without TME_LEAVE changes nothing and still succeeds.
    if (lpEventTrack->dwFlags & TME_LEAVE)
        d->trackMouseLeave(!(lpEventTrack->dwFlags & TME_CANCEL));
    return TRUE;
}

// Answers from the last recorded input event, not from the keyboard as it is now. Only Shift,
// Control and Alt are known; any other key counts as up. Down is -32768, the high bit alone, so a
// test for a negative value works, and the toggle bit is never set.
SHORT WINAPI GetKeyState(int nVirtKey) {
    const Qt::KeyboardModifiers held = inputState().modifiers;
    bool down = false;
    if (nVirtKey == VK_SHIFT) down = held & Qt::ShiftModifier;
    if (nVirtKey == VK_CONTROL) down = held & Qt::ControlModifier;
    if (nVirtKey == VK_MENU) down = held & Qt::AltModifier;
    return down ? SHORT(-32768) : SHORT(0);
}

HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD) {
    // Only the message filter of the thread's own dialogs: there is one thread.
    if (idHook != WH_MSGFILTER || lpfn == nullptr) return nullptr;
    Hooks& h = hooks();
    const HHOOK handle = reinterpret_cast<HHOOK>(h.next);
    h.next += 16;
    h.chain.insert(h.chain.begin(), Hook{handle, lpfn});
    return handle;
}

// A message already on its way goes through its own copy of the chain, so a hook removed meanwhile
// may still be called for that message.
BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk) {
    std::vector<Hook>& chain = hooks().chain;
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        if (it->handle == hhk) {
            chain.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

// The next hook of the message being passed through the chain; 0 past the last.
LRESULT WINAPI CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) {
    // The position moves before the call. With two hooks, the first one's call moves it from 0 to
    // 1 and runs the second; the second one's call moves it to 2, past the end, and gets 0.
    if (g_dispatch == nullptr || ++g_dispatch->position >= g_dispatch->chain.size()) return 0;
    return g_dispatch->chain[g_dispatch->position].proc(nCode, wParam, lParam);
}

DWORD WINAPI GetCurrentThreadId(void) {
    return 1;
}

// 0 for a dialog as well as for an unknown handle, so a caller cannot tell the two apart by it.
int WINAPI GetDlgCtrlID(HWND hWnd) {
    const WindowEntry* e = findWindow(hWnd);
    return e != nullptr && !e->isDialog ? e->controlId : 0;
}
