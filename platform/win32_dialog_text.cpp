// The texts of a dialog's controls and of its list box, in code page 1251 for the program.
#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32_edge_text.h"
#include "platform/win32_unicode.h"

using platform::utf16ToCp1251;
using platform::win32::wideText;

UINT WINAPI cp1251GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    if (lpString == nullptr || cchMax <= 0) return 0;
    // Terminated also when the control does not exist: callers use the buffer untested.
    lpString[0] = '\0';
    const HWND control = GetDlgItem(hDlg, nIDDlgItem);
    if (control == nullptr) return 0;
    const auto length = static_cast<int>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT read = GetDlgItemTextW(hDlg, nIDDlgItem, text.data(), length + 1);
    text.resize(read);
    // Every character is one byte in the code page, so the limit counts characters too.
    const std::string bytes = utf16ToCp1251(text);
    const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(cchMax - 1));
    std::memcpy(lpString, bytes.data(), n);
    lpString[n] = '\0';
    return static_cast<UINT>(n);
}

BOOL WINAPI cp1251SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    return SetDlgItemTextW(hDlg, nIDDlgItem, wideText(lpString).c_str());
}

LRESULT WINAPI cp1251SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                        LPARAM lParam) {
    switch (Msg) {
        case LB_ADDSTRING:
        case LB_INSERTSTRING:
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
        case LB_SELECTSTRING: {
            const std::wstring text = wideText(reinterpret_cast<LPCSTR>(lParam));
            return SendDlgItemMessageW(hDlg, nIDDlgItem, Msg, wParam,
                                       reinterpret_cast<LPARAM>(text.c_str()));
        }
        default:
            return SendDlgItemMessageW(hDlg, nIDDlgItem, Msg, wParam, lParam);
    }
}
