// Menu items with their texts in UTF-16.
#include <windows.h>

#include <string>

#include "platform/win32_edge_text.h"
#include "platform/win32_unicode.h"

BOOL WINAPI cp1251AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
    // A separator, a bitmap or an owner-drawn item carries no text in lpNewItem.
    if (uFlags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) {
        return AppendMenuW(hMenu, uFlags, uIDNewItem, reinterpret_cast<LPCWSTR>(lpNewItem));
    }
    const std::wstring text = platform::win32::wideText(lpNewItem);
    return AppendMenuW(hMenu, uFlags, uIDNewItem, text.c_str());
}
