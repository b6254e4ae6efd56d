// The modal dialog as a Unicode window, with the module's icon on its title bar.
#include <windows.h>

#include "platform/win32_box_owner.h"
#include "platform/win32_edge_text.h"
#include "platform/win32_unicode.h"

namespace {

// The program's dialog procedure, kept on its window; the one of the dialog being created
// waits here until its window receives its first message.
constexpr const wchar_t* PROGRAM_PROC_PROPERTY = L"Vertlan.DialogProc";
thread_local DLGPROC t_pendingProc = nullptr;

struct ModuleIcons {
    HICON large = nullptr;
    HICON small = nullptr;
};

// The file manager shows a program's first group icon; the window shows the same one.
BOOL CALLBACK loadFirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR icons) {
    auto* found = reinterpret_cast<ModuleIcons*>(icons);
    // Shared images of the system's sizes: the system keeps them for the module's lifetime.
    found->large =
        static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), LR_SHARED));
    found->small =
        static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return FALSE;  // the first one only
}

void showModuleIcon(HWND dialog) {
    const auto module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
    ModuleIcons icons;
    EnumResourceNamesW(module, reinterpret_cast<LPCWSTR>(RT_GROUP_ICON), loadFirstIcon,
                       reinterpret_cast<LONG_PTR>(&icons));
    if (icons.large != nullptr)
        SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.large));
    if (icons.small != nullptr)
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small));
}

// Stands before the program's procedure: every message goes on to it unchanged.
INT_PTR CALLBACK edgeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetPropW(dialog, PROGRAM_PROC_PROPERTY));
    if (proc == nullptr) {
        proc = t_pendingProc;
        if (proc == nullptr) return FALSE;
        SetPropW(dialog, PROGRAM_PROC_PROPERTY, reinterpret_cast<HANDLE>(proc));
    }
    if (message == WM_INITDIALOG) showModuleIcon(dialog);
    // A close asked for while the dialog's box is open waits for the box (win32_box_owner.h).
    if (message == WM_CLOSE && platform::win32::closeWaitsForBox(dialog)) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
        return TRUE;
    }
    const INT_PTR result = proc(dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) RemovePropW(dialog, PROGRAM_PROC_PROPERTY);
    return result;
}

}  // namespace

INT_PTR WINAPI cp1251DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                    DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    // A numbered template passes as it is; a named one is converted like every other text.
    std::wstring name;
    LPCWSTR templateName = reinterpret_cast<LPCWSTR>(lpTemplateName);
    if (!IS_INTRESOURCE(lpTemplateName)) {
        name = platform::win32::wideText(lpTemplateName);
        templateName = name.c_str();
    }
    // A dialog opened from inside another one's procedure keeps that one's procedure apart.
    const DLGPROC outerPending = t_pendingProc;
    t_pendingProc = lpDialogFunc;
    const INT_PTR result =
        DialogBoxParamW(hInstance, templateName, hWndParent, edgeDialogProc, dwInitParam);
    t_pendingProc = outerPending;
    return result;
}
