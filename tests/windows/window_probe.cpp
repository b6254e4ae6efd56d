// Reads the running program's window through the Win32 API, for the test that drives it under
// Wine: run in the same prefix, it finds the dialog by its caption and prints what it asks for
// as UTF-8 on one line. Exit code 0 when it found what it was asked about, 1 when not, 2 for a
// question it does not know.
//
//   window_probe wait-ready MS         waits up to MS milliseconds for the dialog to show its
//                                      first field texts
//   window_probe acp                   the process's ANSI code page (the system's, under Wine
//                                      the locale's)
//   window_probe client-size EXE       width and height of the dialog's client area, then
//                                      those that this system gives the template in EXE
//   window_probe caption               the dialog's caption
//   window_probe icon-area             where the title bar shows the window's small icon, as
//                                      x y width height on the screen: the caption band from
//                                      the window's left edge, one small icon and a margin wide
//   window_probe rect ID               a control's screen rectangle: left top right bottom
//   window_probe text ID               a control's text
//   window_probe list-count            how many entries the function list holds
//   window_probe list INDEX            one entry of the function list
//   window_probe box                   an open message box of the dialog: caption, then text
//   window_probe close-button          the screen rectangle of the close button on the dialog's
//                                      title bar: left top right bottom
//   window_probe steps-open            exit code 0 while the window «Как вычислено» is shown
//   window_probe steps-text ID         the text of its control ID (its heading's lines)
//   window_probe steps-line N          its line N of the steps (1 is the first; 0 the last)
//   window_probe steps-rect ID         the screen rectangle of its control ID: left top right
//                                      bottom
//   window_probe menu-rect             the open popup menu's screen rectangle
//   window_probe show-plot-menu MS     shows a popup menu of its own with the plot menu's items
//                                      at the pointer for MS milliseconds: the picture the
//                                      program's menu must give (another process's menu
//                                      cannot be read)
//   window_probe clipboard-dib FILE    the clipboard's CF_DIB as width, height and bits a
//                                      pixel, written to FILE as a .bmp
//   window_probe save-as PATH          types PATH into the open save dialog and accepts it
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/windows/probe_output.h"

namespace {

const wchar_t* const DIALOG_CAPTION = L"Вертлан";
const wchar_t* const PLOT_MENU[] = {L"Копировать рисунок", L"Сохранить рисунок…",
                                    L"Копировать координаты"};
constexpr int FUNCTION_LIST = 1004;
constexpr int MAIN_DIALOG = 101;
constexpr int X1_FIELD = 1009;
const wchar_t* const STEPS_CAPTION = L"Как вычислено";
constexpr int STEPS_LIST = 1031;

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// A control's text as the control itself gives it (WM_GETTEXT), not the cached caption.
std::wstring controlText(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    const auto length = int(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(GetDlgItemTextW(dialog, id, text.data(), length + 1));
    return text;
}

struct BoxSearch {
    HWND owner;
    HWND box = nullptr;
};

BOOL CALLBACK findOwnedBox(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<BoxSearch*>(search);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (GetWindow(window, GW_OWNER) != s->owner || lstrcmpW(className, L"#32770") != 0) return TRUE;
    s->box = window;
    return FALSE;
}

BOOL CALLBACK collectStaticTexts(HWND child, LPARAM texts) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    const std::wstring text = windowText(child);
    if (lstrcmpiW(className, L"Static") == 0 && !text.empty())
        reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(text);
    return TRUE;
}

int printBox(HWND dialog) {
    BoxSearch search{dialog};
    EnumWindows(findOwnedBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) return 1;
    std::vector<std::wstring> texts;
    EnumChildWindows(search.box, collectStaticTexts, reinterpret_cast<LPARAM>(&texts));
    printLine(windowText(search.box));
    for (const std::wstring& t : texts) printLine(t);
    return 0;
}

int listEntry(HWND dialog, int index) {
    const auto length = SendDlgItemMessageW(dialog, FUNCTION_LIST, LB_GETTEXTLEN, WPARAM(index), 0);
    if (length == LB_ERR) return 1;
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(SendDlgItemMessageW(dialog, FUNCTION_LIST, LB_GETTEXT, WPARAM(index),
                                                reinterpret_cast<LPARAM>(text.data()))));
    printLine(text);
    return 0;
}

// Once it has its size: a menu window may show before it is laid out.
int menuRect() {
    const HWND window = FindWindowW(L"#32768", nullptr);
    RECT r{};
    if (window == nullptr || !IsWindowVisible(window) || !GetWindowRect(window, &r) ||
        r.right - r.left < 2 || r.bottom - r.top < 2)
        return 1;
    printLine(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
              std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    return 0;
}

// The owner of the probe's own menu closes it when its timer fires.
LRESULT CALLBACK menuOwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        KillTimer(window, 1);
        EndMenu();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int showMenu(int milliseconds, int count, const wchar_t* const* texts) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = menuOwnerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VertlanProbeMenuOwner";
    RegisterClassW(&windowClass);
    const HWND owner =
        CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1,
                        nullptr, nullptr, windowClass.hInstance, nullptr);
    const HMENU menu = CreatePopupMenu();
    for (int i = 0; i < count; ++i) AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), texts[i]);
    POINT at{};
    GetCursorPos(&at);
    SetTimer(owner, 1, UINT(milliseconds), nullptr);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
    return 0;
}

int clipboardDib(const wchar_t* file) {
    if (!OpenClipboard(nullptr)) return 1;
    const HANDLE data = GetClipboardData(CF_DIB);
    const auto* bytes =
        data != nullptr ? static_cast<const unsigned char*>(GlobalLock(data)) : nullptr;
    int answer = 1;
    if (bytes != nullptr) {
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes, sizeof header);
        const SIZE_T size = GlobalSize(data);
        BITMAPFILEHEADER fileHeader{};
        fileHeader.bfType = 0x4D42;  // "BM"
        fileHeader.bfSize = DWORD(sizeof fileHeader + size);
        fileHeader.bfOffBits = DWORD(sizeof fileHeader + header.biSize + header.biClrUsed * 4);
        const HANDLE out = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        if (out != INVALID_HANDLE_VALUE) {
            WriteFile(out, &fileHeader, sizeof fileHeader, &written, nullptr);
            WriteFile(out, bytes, DWORD(size), &written, nullptr);
            CloseHandle(out);
        }
        printLine(std::to_wstring(header.biWidth) + L" " + std::to_wstring(header.biHeight) + L" " +
                  std::to_wstring(header.biBitCount));
        GlobalUnlock(data);
        answer = 0;
    }
    CloseClipboard();
    return answer;
}

// The file name field of the platform's save dialog, in either of its layouts.
int saveAs(HWND dialog, const wchar_t* path) {
    BoxSearch search{dialog};
    EnumWindows(findOwnedBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) return 1;
    constexpr int NAME_COMBO = 0x47C;  // cmb13
    constexpr int NAME_EDIT = 0x480;   // edt1
    HWND field = GetDlgItem(search.box, NAME_COMBO);
    if (field == nullptr) field = GetDlgItem(search.box, NAME_EDIT);
    if (field == nullptr) return 1;
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
    PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(search.box, IDOK)));
    return 0;
}

INT_PTR CALLBACK inertDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The client size of the program's dialog template as laid out here, in a hidden copy made
// from the program file's own resources (another process's dialog cannot be measured).
bool templateClientSize(const wchar_t* programFile, RECT& size) {
    const HMODULE module = LoadLibraryExW(programFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return false;
    const HWND copy =
        CreateDialogParamW(module, MAKEINTRESOURCEW(MAIN_DIALOG), nullptr, inertDialogProc, 0);
    const bool made = copy != nullptr && GetClientRect(copy, &size);
    if (copy != nullptr) DestroyWindow(copy);
    FreeLibrary(module);
    return made;
}

// The questions about the window of steps, which the dialog owns.
int stepsWindow(const std::wstring& question, int argument) {
    const HWND steps = FindWindowW(L"#32770", STEPS_CAPTION);
    if (steps == nullptr || !IsWindowVisible(steps)) return 1;
    if (question == L"steps-open") return 0;
    if (question == L"steps-text") {
        if (GetDlgItem(steps, argument) == nullptr) return 1;
        printLine(controlText(steps, argument));
    } else if (question == L"steps-line") {
        const auto count = SendDlgItemMessageW(steps, STEPS_LIST, LB_GETCOUNT, 0, 0);
        if (argument < 0 || argument > count || count <= 0) return 1;
        const WPARAM index = WPARAM(argument == 0 ? count - 1 : argument - 1);
        const auto length = SendDlgItemMessageW(steps, STEPS_LIST, LB_GETTEXTLEN, index, 0);
        std::wstring text(std::size_t(length) + 1, L'\0');
        text.resize(std::size_t(SendDlgItemMessageW(steps, STEPS_LIST, LB_GETTEXT, index,
                                                    reinterpret_cast<LPARAM>(text.data()))));
        printLine(text);
    } else if (question == L"steps-rect") {
        RECT r{};
        if (!GetWindowRect(GetDlgItem(steps, argument), &r)) return 1;
        printLine(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                  std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    } else {
        return 2;
    }
    return 0;
}

// The dialog is ready once WM_INITDIALOG has written the fields and the window shows.
int waitReady(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + ULONGLONG(milliseconds);
    do {
        const HWND dialog = FindWindowW(L"#32770", DIALOG_CAPTION);
        if (dialog != nullptr && IsWindowVisible(dialog) && controlText(dialog, X1_FIELD) == L"-10")
            return 0;
        Sleep(5);
    } while (GetTickCount64() < end);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const std::wstring question = argv[1];
    const int argument = argc > 2 ? _wtoi(argv[2]) : 0;
    if (question == L"wait-ready") return waitReady(argument);
    if (question == L"menu-rect") return menuRect();
    if (question == L"show-plot-menu") return showMenu(argument, 3, PLOT_MENU);
    if (question == L"clipboard-dib") return argc > 2 ? clipboardDib(argv[2]) : 2;
    if (question == L"acp") {
        printLine(std::to_wstring(GetACP()));
        return 0;
    }
    if (question.rfind(L"steps-", 0) == 0) return stepsWindow(question, argument);
    const HWND dialog = FindWindowW(L"#32770", DIALOG_CAPTION);
    if (dialog == nullptr) return 1;
    if (question == L"client-size") {
        RECT r{};
        RECT t{};
        GetClientRect(dialog, &r);
        if (argc < 3 || !templateClientSize(argv[2], t)) return 1;
        printLine(std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom) + L" " +
                  std::to_wstring(t.right) + L" " + std::to_wstring(t.bottom));
    } else if (question == L"caption") {
        printLine(windowText(dialog));
    } else if (question == L"icon-area") {
        // Another process's window does not answer WM_GETICON here, so its icon is looked for
        // where it is drawn.
        RECT w{};
        POINT client{0, 0};
        GetWindowRect(dialog, &w);
        ClientToScreen(dialog, &client);
        const int width = client.x - w.left + GetSystemMetrics(SM_CXSMICON) + 4;
        printLine(std::to_wstring(w.left) + L" " + std::to_wstring(w.top) + L" " +
                  std::to_wstring(width) + L" " + std::to_wstring(client.y - w.top));
    } else if (question == L"close-button") {
        // The title bar with its buttons, the close button the rightmost, one button wide.
        TITLEBARINFO bar{};
        bar.cbSize = sizeof bar;
        if (!GetTitleBarInfo(dialog, &bar)) return 1;
        const RECT& t = bar.rcTitleBar;
        const int left = t.right - GetSystemMetrics(SM_CXSIZE);
        if (t.right <= t.left || left < t.left) return 1;
        printLine(std::to_wstring(left) + L" " + std::to_wstring(t.top) + L" " +
                  std::to_wstring(t.right) + L" " + std::to_wstring(t.bottom));
    } else if (question == L"rect") {
        RECT r{};
        if (!GetWindowRect(GetDlgItem(dialog, argument), &r)) return 1;
        printLine(std::to_wstring(r.left) + L" " + std::to_wstring(r.top) + L" " +
                  std::to_wstring(r.right) + L" " + std::to_wstring(r.bottom));
    } else if (question == L"text") {
        if (GetDlgItem(dialog, argument) == nullptr) return 1;
        printLine(controlText(dialog, argument));
    } else if (question == L"list-count") {
        printLine(std::to_wstring(SendDlgItemMessageW(dialog, FUNCTION_LIST, LB_GETCOUNT, 0, 0)));
    } else if (question == L"list") {
        return listEntry(dialog, argument);
    } else if (question == L"box") {
        return printBox(dialog);
    } else if (question == L"save-as") {
        return argc > 2 ? saveAs(dialog, argv[2]) : 2;
    } else {
        return 2;
    }
    return 0;
}
