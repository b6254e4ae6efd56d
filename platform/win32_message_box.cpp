// Message boxes with their texts in UTF-16.
#include <windows.h>

#include <string>

#include "platform/win32_box_owner.h"
#include "platform/win32_edge_text.h"
#include "platform/win32_unicode.h"

namespace {

// A box the program leaves without a caption gets the one a Russian system gives it; an English
// or German system would title it in its own language.
constexpr const wchar_t* DEFAULT_CAPTION = L"Ошибка";

}  // namespace

int WINAPI cp1251MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    const std::wstring text = platform::win32::wideText(lpText);
    const std::wstring caption =
        lpCaption != nullptr ? platform::win32::wideText(lpCaption) : DEFAULT_CAPTION;
    return platform::win32::messageBoxHoldingOwner(hWnd, text.c_str(), caption.c_str(), uType);
}
