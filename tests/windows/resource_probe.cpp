// Reads what a program file gives Windows besides its code, for the tests under Wine, and lays
// out its dialog as the program itself would. Prints UTF-8, one item a line. Exit code 0 when it
// could answer, 1 when not, 2 for a question it does not know.
//
//   resource_probe manifest EXE       the application manifest (resource 1 of type 24) as stored
//   resource_probe version EXE        the version resource: "FixedVersion a.b.c.d", then
//                                     NAME=VALUE for each string of its first translation
//   resource_probe icons EXE          the sizes of the first icon group: "WIDTH BITS FORMAT" a
//                                     line, FORMAT png for a PNG-compressed image, else bmp
//   resource_probe layout EXE ID      template ID laid out in this process with EXE's own
//                                     manifest and per-monitor DPI awareness: "dpi N", "client
//                                     WIDTH HEIGHT" of the dialog, then for each control with a
//                                     text "ID CLASS WIDTH HEIGHT NEEDED-WIDTH NEEDED-HEIGHT
//                                     fits|CLIPPED TEXT", and the plot frame's client size as
//                                     "frame ID WIDTH HEIGHT"
#include <windows.h>
// After windows.h, which it needs.
#include <uxtheme.h>
#include <vssym32.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/windows/probe_output.h"

namespace {

constexpr int PLOT_FRAME = 1000;
// Not in every SDK's headers: the DPI awareness context.
const auto PER_MONITOR_AWARE_V2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));

std::wstring number(long long n) {
    return std::to_wstring(n);
}

// The program file's resources, without running it.
HMODULE openResources(const wchar_t* file) {
    return LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

int printManifest(const wchar_t* file) {
    const HMODULE module = openResources(file);
    if (module == nullptr) return 1;
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (found == nullptr) return 1;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    const DWORD size = SizeofResource(module, found);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes, size, &written, nullptr);
    return written == size ? 0 : 1;
}

int printVersion(const wchar_t* file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0) return 1;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(file, 0, size, block.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) return 1;
    printLine(L"FixedVersion " + number(HIWORD(fixed->dwFileVersionMS)) + L"." +
              number(LOWORD(fixed->dwFileVersionMS)) + L"." +
              number(HIWORD(fixed->dwFileVersionLS)) + L"." +
              number(LOWORD(fixed->dwFileVersionLS)));
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation))
        return 1;
    wchar_t prefix[64];
    swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
             translations->codePage);
    printLine(L"Translation " + std::wstring(prefix).substr(16, 8));
    for (const wchar_t* name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        if (VerQueryValueW(block.data(), (prefix + std::wstring(name)).c_str(),
                           reinterpret_cast<void**>(&value), &length))
            printLine(std::wstring(name) + L"=" + std::wstring(value, length > 0 ? length - 1 : 0));
    }
    return 0;
}

// The group icon's directory as stored: a header, then one entry of 14 bytes per image.
#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found) {
    *reinterpret_cast<LPWSTR*>(found) = name;
    return FALSE;
}

int printIcons(const wchar_t* file) {
    const HMODULE module = openResources(file);
    if (module == nullptr) return 1;
    LPWSTR group = nullptr;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), firstName, reinterpret_cast<LONG_PTR>(&group));
    if (group == nullptr) return 1;
    const HRSRC found = FindResourceW(module, group, MAKEINTRESOURCEW(14));
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(bytes + 6);
    for (WORD i = 0; i < count; ++i) {
        const HRSRC image =
            FindResourceW(module, MAKEINTRESOURCEW(entries[i].id), MAKEINTRESOURCEW(3));
        const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, image)));
        const bool png = data != nullptr && data[0] == 0x89 && data[1] == 'P';
        const int width = entries[i].width == 0 ? 256 : entries[i].width;
        printLine(number(width) + L" " + number(entries[i].bits) + (png ? L" png" : L" bmp"));
    }
    return 0;
}

INT_PTR CALLBACK inertDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

std::wstring textOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// The room a control's text needs, in its own font, as the control lays it out, margins
// included. A push button draws its text in its content area: the theme's
// (GetThemeBackgroundContentRect) under visual styles, inside its 3-pixel edge without; a
// multiline one breaks it at blanks. A group box's caption is one line, with a margin of half
// an average letter each side; a static text breaks at blanks, as DrawText's word break does.
SIZE neededFor(HWND control, const std::wstring& className, LONG style, const RECT& client) {
    const HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    const std::wstring text = textOf(control);
    const bool pushButton = className == L"Button" && (style & 0x0F) != BS_GROUPBOX;
    RECT content = client;
    UINT format = DT_CALCRECT | DT_NOPREFIX;
    if (pushButton) {
        const HTHEME theme = OpenThemeData(control, L"Button");
        if (theme != nullptr) {
            GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &client, &content);
            CloseThemeData(theme);
        } else {
            InflateRect(&content, -3, -3);
        }
        format |= (style & BS_MULTILINE) != 0 ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
    } else if (className == L"Static") {
        format |= DT_WORDBREAK;
    } else {
        content.right = 0x7FFF;  // a group box's caption is one line
    }
    RECT r{0, 0, content.right - content.left, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, format);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    SIZE needed{r.right - r.left, r.bottom - r.top};
    if (pushButton) {
        needed.cx += (client.right - client.left) - (content.right - content.left);
        needed.cy += (client.bottom - client.top) - (content.bottom - content.top);
    } else if (className == L"Button") {
        needed.cx += LOWORD(GetDialogBaseUnits());
    }
    return needed;
}

struct LayoutReport {
    HWND dialog = nullptr;
    std::vector<std::pair<HWND, RECT>> places;  // each control's rectangle in the dialog
    std::vector<std::wstring> lines;
};

BOOL CALLBACK collectPlace(HWND control, LPARAM report) {
    auto* r = reinterpret_cast<LayoutReport*>(report);
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, r->dialog, reinterpret_cast<POINT*>(&place), 2);
    r->places.emplace_back(control, place);
    return TRUE;
}

// A static text is drawn on the dialog itself (its class draws in the parent's device context),
// so it may run past its own rectangle: it is clipped only where it would run into another
// control (group boxes aside, which frame others) or past the dialog's edge.
bool staticTextFits(const LayoutReport& report, HWND control, const SIZE& needed) {
    RECT text{};
    GetWindowRect(control, &text);
    MapWindowPoints(nullptr, report.dialog, reinterpret_cast<POINT*>(&text), 2);
    text.right = text.left + needed.cx;
    text.bottom = text.top + needed.cy;
    RECT dialogArea{};
    GetClientRect(report.dialog, &dialogArea);
    if (text.right > dialogArea.right || text.bottom > dialogArea.bottom) return false;
    for (const auto& [other, place] : report.places) {
        wchar_t className[32] = {};
        GetClassNameW(other, className, 32);
        const bool groupBox = lstrcmpW(className, L"Button") == 0 &&
                              (GetWindowLongW(other, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
        RECT overlap{};
        if (other != control && !groupBox && IntersectRect(&overlap, &text, &place)) return false;
    }
    return true;
}

BOOL CALLBACK reportControl(HWND control, LPARAM report) {
    auto* r = reinterpret_cast<LayoutReport*>(report);
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const std::wstring name = className;
    const std::wstring text = textOf(control);
    RECT client{};
    GetClientRect(control, &client);
    const int id = GetDlgCtrlID(control);
    if (id == PLOT_FRAME)
        r->lines.push_back(L"frame " + number(id) + L" " + number(client.right) + L" " +
                           number(client.bottom));
    if (text.empty() || (name != L"Button" && name != L"Static")) return TRUE;
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const SIZE needed = neededFor(control, name, style, client);
    // A group box's caption has only its width; its height is the frame's, not the text's.
    const bool groupBox = name == L"Button" && (style & 0x0F) == BS_GROUPBOX;
    const bool fits = name == L"Static"
                          ? staticTextFits(*r, control, needed)
                          : needed.cx <= client.right && (groupBox || needed.cy <= client.bottom);
    r->lines.push_back(number(id) + L" " + name + L" " + number(client.right) + L" " +
                       number(client.bottom) + L" " + number(needed.cx) + L" " + number(needed.cy) +
                       (fits ? L" fits " : L" CLIPPED ") + text);
    return TRUE;
}

int printLayout(const wchar_t* file, int templateId) {
    // Per-monitor DPI awareness as the program's manifest asks for, where the system has it.
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto setContext = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (setContext != nullptr) setContext(PER_MONITOR_AWARE_V2);
    // The program's own manifest, so that its controls come from the same common controls.
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file;
    context.lpResourceName = MAKEINTRESOURCEW(1);
    const HANDLE activation = CreateActCtxW(&context);
    ULONG_PTR cookie = 0;
    if (activation != INVALID_HANDLE_VALUE) ActivateActCtx(activation, &cookie);
    const HMODULE module = openResources(file);
    if (module == nullptr) return 1;
    const HWND dialog =
        CreateDialogParamW(module, MAKEINTRESOURCEW(templateId), nullptr, inertDialogProc, 0);
    if (dialog == nullptr) return 1;
    const HDC screen = GetDC(nullptr);
    printLine(L"dpi " + number(GetDeviceCaps(screen, LOGPIXELSX)));
    ReleaseDC(nullptr, screen);
    RECT area{};
    GetClientRect(dialog, &area);
    printLine(L"client " + number(area.right) + L" " + number(area.bottom));
    LayoutReport report;
    report.dialog = dialog;
    EnumChildWindows(dialog, collectPlace, reinterpret_cast<LPARAM>(&report));
    EnumChildWindows(dialog, reportControl, reinterpret_cast<LPARAM>(&report));
    for (const std::wstring& line : report.lines) printLine(line);
    DestroyWindow(dialog);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const std::wstring question = argv[1];
    if (question == L"manifest") return printManifest(argv[2]);
    if (question == L"version") return printVersion(argv[2]);
    if (question == L"icons") return printIcons(argv[2]);
    if (question == L"layout" && argc > 3) return printLayout(argv[2], _wtoi(argv[3]));
    return 2;
}
