#include "ui/plot_menu.h"

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "plot/draw_surface.h"
#include "plot/surface_picture.h"
#include "ui/command_scope.h"
#include "ui/plot_pointer.h"
#include "ui/resource.h"

namespace {

// Where the keyboard's menu stands when the pointer is not over the frame.
constexpr LONG CORNER_INSET = 8;
constexpr DWORD PATH_CAPACITY = 32768;  // the longest path the platform's W calls take

void tellUser(HWND dialog, const char* cp1251Text) {
    MessageBoxA(dialog, cp1251Text, nullptr, MB_OK);
}

// The clipboard takes a block it then owns; one not taken is freed here.
bool putOnClipboard(HWND dialog, UINT format, const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return false;
    void* target = GlobalLock(block);
    if (target == nullptr) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(block);
    if (!OpenClipboard(dialog)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool taken = SetClipboardData(format, block) != nullptr;
    CloseClipboard();
    if (!taken) GlobalFree(block);
    return taken;
}

void copyPicture(HWND dialog) {
    const std::vector<unsigned char> dib = surfaceDib(g_mainSurface);
    if (dib.empty() || !putOnClipboard(dialog, CF_DIB, dib.data(), dib.size()))
        tellUser(dialog, cp1251(u8"Не удалось поместить рисунок в буфер обмена.").c_str());
}

// x and y with a tab between them: a spreadsheet puts them in two cells, and unlike a comma
// or a semicolon a tab is nobody's decimal or list separator.
void copyCoordinates(HWND dialog, POINT pixel) {
    char x[COORDINATE_TEXT_SIZE];
    char y[COORDINATE_TEXT_SIZE];
    pixelCoordinates(pixel, x, y);
    char text[2 * COORDINATE_TEXT_SIZE + 2];
    const int length = std::snprintf(text, sizeof text, "%s\t%s", x, y);
    if (!putOnClipboard(dialog, CF_TEXT, text, std::size_t(length) + 1))
        tellUser(dialog, cp1251(u8"Не удалось поместить координаты в буфер обмена.").c_str());
}

// The name's own extension decides the format where it names one; otherwise the type chosen.
PictureFormat formatOf(const std::wstring& path, DWORD filterIndex) {
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"/\\");
    if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) {
        std::wstring extension = path.substr(dot + 1);
        for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
        if (extension == L"png") return PICTURE_PNG;
        if (extension == L"ppm") return PICTURE_PPM;
    }
    return filterIndex == 2 ? PICTURE_PPM : PICTURE_PNG;
}

void savePicture(HWND dialog) {
    std::vector<WCHAR> path(PATH_CAPACITY, L'\0');
    // The dialog's texts are the platform's wide ones: its W call takes no code page.
    std::wcscpy(path.data(), L"график.png");
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = dialog;
    request.lpstrFilter = L"Рисунок PNG (*.png)\0*.png\0Рисунок PPM (*.ppm)\0*.ppm\0";
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = PATH_CAPACITY;
    request.lpstrTitle = L"Сохранить рисунок";
    request.lpstrDefExt = L"png";
    request.Flags =
        OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&request)) return;  // cancelled
    std::string problem;
    if (!writeSurfacePicture(g_mainSurface, path.data(),
                             formatOf(path.data(), request.nFilterIndex), problem)) {
        tellUser(dialog, cp1251(u8"Не удалось сохранить рисунок в этот файл. Проверьте, что "
                                u8"папка существует, в неё можно писать и на диске есть место.")
                             .c_str());
    }
}

bool isMenuOfPlot(HWND dialog, HWND window) {
    // The function list and the fields have menus of their own.
    return window == dialog ||
           (GetParent(window) == dialog && GetDlgCtrlID(window) != IDC_FUNCTION_LIST);
}

}  // namespace

void plotContextMenu(HWND dialog, HWND window, LPARAM where) {
    if (commandRunning() || !isMenuOfPlot(dialog, window)) return;
    const bool fromKeyboard = GET_X_LPARAM(where) == -1 && GET_Y_LPARAM(where) == -1;
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    POINT pixel{};
    bool onPoint = false;
    if (fromKeyboard) {
        onPoint = GetCursorPos(&at) && plotPixelAt(at, pixel);
        if (!onPoint) {
            at = POINT{CORNER_INSET, CORNER_INSET};
            ClientToScreen(g_mainSurface.window, &at);
        }
    } else {
        // Only a click on the frame itself: it lets the click through to the dialog.
        if (window != dialog || !plotPixelAt(at, pixel)) return;
        onPoint = true;
    }
    CommandScope running;
    hidePointerTip();
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, IDM_COPY_PICTURE, cp1251(u8"Копировать рисунок").c_str());
    AppendMenuA(menu, MF_STRING, IDM_SAVE_PICTURE, cp1251(u8"Сохранить рисунок…").c_str());
    AppendMenuA(menu, MF_STRING | (onPoint ? MF_ENABLED : MF_GRAYED), IDM_COPY_COORDINATES,
                cp1251(u8"Копировать координаты").c_str());
    const UINT_PTR chosen = static_cast<UINT_PTR>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
        case IDM_COPY_PICTURE:
            copyPicture(dialog);
            break;
        case IDM_SAVE_PICTURE:
            savePicture(dialog);
            break;
        case IDM_COPY_COORDINATES:
            if (onPoint) copyCoordinates(dialog, pixel);
            break;
        default:
            break;
    }
}
