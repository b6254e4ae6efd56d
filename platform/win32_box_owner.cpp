#include "platform/win32_box_owner.h"

namespace platform::win32 {

namespace {

// The one box open on this thread that holds its owner; a box opened while one is open (which
// no input can ask for) is the system's plain box.
struct HeldOwner {
    HWND owner = nullptr;
    HWND box = nullptr;
    HHOOK activation = nullptr;
    HHOOK input = nullptr;
    bool closeWaiting = false;
};
thread_local HeldOwner t_held;

// Input that the owner and its controls do not take while the box is open: keys, the mouse on
// the controls, and the mouse on the frame except on the close button. The mouse on the dialog
// itself passes, which does nothing there but end the close button's tracking, whose release
// arrives so while the button holds the mouse.
bool heldInput(const MSG& message) {
    HWND owner = t_held.owner;
    const bool onOwner = message.hwnd == owner;
    if (!onOwner && (message.hwnd == nullptr || !IsChild(owner, message.hwnd))) return false;
    const UINT m = message.message;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) return true;
    if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) return !onOwner;
    const bool frameButton = (m >= WM_NCLBUTTONDOWN && m <= WM_NCMBUTTONDBLCLK) ||
                             (m >= WM_NCXBUTTONDOWN && m <= WM_NCXBUTTONDBLCLK);
    return frameButton && message.wParam != HTCLOSE;
}

LRESULT CALLBACK holdInput(int code, WPARAM removal, LPARAM message) {
    if (code >= 0 && removal == PM_REMOVE) {
        auto* m = reinterpret_cast<MSG*>(message);
        if (heldInput(*m)) m->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// The system disables the owner once the box exists; it is enabled again as the box becomes
// active, so that it still receives a close request. (The owner may then be made active, which a
// click on its close button needs; the keyboard it would get is held off.)
LRESULT CALLBACK watchActivation(int code, WPARAM window, LPARAM info) {
    if (code == HCBT_ACTIVATE) {
        const auto activated = reinterpret_cast<HWND>(window);
        if (GetWindow(activated, GW_OWNER) == t_held.owner && !IsWindowEnabled(t_held.owner)) {
            t_held.box = activated;
            EnableWindow(t_held.owner, TRUE);
        }
    }
    return CallNextHookEx(nullptr, code, window, info);
}

}  // namespace

int messageBoxHoldingOwner(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
    HWND owner = hWnd != nullptr ? GetAncestor(hWnd, GA_ROOT) : nullptr;
    if (owner == nullptr || t_held.owner != nullptr) return MessageBoxW(hWnd, text, caption, type);
    t_held.owner = owner;
    t_held.closeWaiting = false;
    const DWORD thread = GetCurrentThreadId();
    t_held.activation = SetWindowsHookExW(WH_CBT, watchActivation, nullptr, thread);
    t_held.input = SetWindowsHookExW(WH_GETMESSAGE, holdInput, nullptr, thread);
    const int answer = MessageBoxW(owner, text, caption, type);
    if (t_held.input != nullptr) UnhookWindowsHookEx(t_held.input);
    if (t_held.activation != nullptr) UnhookWindowsHookEx(t_held.activation);
    const bool closeWaiting = t_held.closeWaiting;
    t_held = HeldOwner{};
    // Posted, so that the command that showed the box ends first.
    if (closeWaiting) PostMessageW(owner, WM_CLOSE, 0, 0);
    return answer;
}

bool closeWaitsForBox(HWND dialog) {
    if (t_held.owner == nullptr || dialog != t_held.owner) return false;
    t_held.closeWaiting = true;
    // The keyboard goes back to the box, which is what stands before the close.
    if (t_held.box != nullptr) SetActiveWindow(t_held.box);
    return true;
}

}  // namespace platform::win32
