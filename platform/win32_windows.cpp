// Windows the program makes itself (the tooltip), and the messages that carry their texts, in
// UTF-16.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32_edge_text.h"
#include "platform/win32_unicode.h"

namespace {

// A name may be an atom (a small number) instead of a text.
std::wstring wideName(LPCSTR name) {
    return IS_INTRESOURCE(name) ? std::wstring() : platform::win32::wideText(name);
}

LPCWSTR nameOrAtom(LPCSTR name, const std::wstring& wide) {
    return IS_INTRESOURCE(name) ? reinterpret_cast<LPCWSTR>(name) : wide.c_str();
}

}  // namespace

HWND WINAPI cp1251CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName,
                                 DWORD dwStyle, int X, int Y, int nWidth, int nHeight,
                                 HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                                 LPVOID lpParam) {
    const std::wstring className = wideName(lpClassName);
    const std::wstring windowName = platform::win32::wideText(lpWindowName);
    return CreateWindowExW(dwExStyle, nameOrAtom(lpClassName, className),
                           lpWindowName != nullptr ? windowName.c_str() : nullptr, dwStyle, X, Y,
                           nWidth, nHeight, hWndParent, hMenu, hInstance, lpParam);
}

LRESULT WINAPI cp1251SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (Msg != TTM_ADDTOOLA && Msg != TTM_UPDATETIPTEXTA)
        return SendMessageW(hWnd, Msg, wParam, lParam);
    const auto* tool = reinterpret_cast<const TOOLINFOA*>(lParam);
    if (tool == nullptr) return 0;
    // The two forms differ only in the text's type; the size tells which fields are there.
    TOOLINFOW wide{};
    wide.cbSize = tool->cbSize;
    wide.uFlags = tool->uFlags;
    wide.hwnd = tool->hwnd;
    wide.uId = tool->uId;
    wide.rect = tool->rect;
    wide.hinst = tool->hinst;
    wide.lParam = tool->lParam;
    std::wstring text;
    if (tool->lpszText == LPSTR_TEXTCALLBACKA || IS_INTRESOURCE(tool->lpszText)) {
        wide.lpszText = reinterpret_cast<LPWSTR>(tool->lpszText);
    } else {
        text = platform::win32::wideText(tool->lpszText);
        wide.lpszText = text.data();
    }
    return SendMessageW(hWnd, Msg == TTM_ADDTOOLA ? TTM_ADDTOOLW : TTM_UPDATETIPTEXTW, wParam,
                        reinterpret_cast<LPARAM>(&wide));
}
