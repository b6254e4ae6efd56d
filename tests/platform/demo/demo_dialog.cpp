/*
 * Runs a dialog that keeps its frame's picture in a memory DC and copies it to the window whenever
 * it changes or a paint is due. DemoDialogProc creates the picture on WM_INITDIALOG, and drawing,
 * painting and the final release all work on that one shared g_picture, so they need to come after
 * it. Button commands add texts, draw the curve or show the selection, while the record behind
 * demoRecord counts what arrived. Only WM_CLOSE ends the dialog; the OK and Cancel commands are
 * merely counted.
 */
#include "tests/platform/demo/demo_dialog.h"

#include <cmath>
#include <cstdio>

#include "engine/cp1251_literal.h"
#include "tests/platform/demo/demo_resource.h"

namespace {

// The frame's picture, drawn off screen and copied to the frame's window.
struct Picture {
    // windowDC is borrowed from the window and goes back through ReleaseDC; memoryDC and bitmap
    // are created here and have to be deleted.
    HWND window = nullptr;
    HDC windowDC = nullptr;
    HDC memoryDC = nullptr;
    HBITMAP bitmap = nullptr;
    RECT rect{};
};

Picture g_picture;

void createPicture(HWND window) {
    g_picture.window = window;
    g_picture.windowDC = GetDC(window);
    GetClientRect(window, &g_picture.rect);
    // The bitmap is made to match the window's DC, since a new memory DC holds a one-pixel
    // monochrome bitmap and would give a monochrome one. A client rectangle starts at 0, 0, so
    // right and bottom are its width and height.
    g_picture.bitmap =
        CreateCompatibleBitmap(g_picture.windowDC, g_picture.rect.right, g_picture.rect.bottom);
    g_picture.memoryDC = CreateCompatibleDC(g_picture.windowDC);
    SelectObject(g_picture.memoryDC, g_picture.bitmap);
    // A new bitmap's contents are undefined; the rectangle fills it with the default white brush
    // and outlines it.
    Rectangle(g_picture.memoryDC, 0, 0, g_picture.rect.right, g_picture.rect.bottom);
}

void presentPicture() {
    HDC dc = GetDC(g_picture.window);
    RECT r{};
    GetClientRect(g_picture.window, &r);
    BitBlt(dc, 0, 0, r.right, r.bottom, g_picture.memoryDC, 0, 0, SRCCOPY);
    ReleaseDC(g_picture.window, dc);
}

void releasePicture() {
    ReleaseDC(g_picture.window, g_picture.windowDC);
    // The DC goes first, because a bitmap can't be deleted while it is selected into one.
    DeleteDC(g_picture.memoryDC);
    DeleteObject(g_picture.bitmap);
    g_picture = Picture{};
}

// A sine wave across the frame, one column at a time, each column presented: the curve is
// seen growing.
void drawCurve() {
    const int width = g_picture.rect.right;
    const int height = g_picture.rect.bottom;
    HPEN pen =
        CreatePen(PS_DASH, 2, RGB(DEMO_CURVE_COLOUR_R, DEMO_CURVE_COLOUR_G, DEMO_CURVE_COLOUR_B));
    HGDIOBJ before = SelectObject(g_picture.memoryDC, pen);
    // LineTo leaves out its end point, so the loop runs on to x == width to get the last visible
    // column drawn.
    for (int x = 0; x <= width; ++x) {
        // The wave swings a third of the height around the middle, and is subtracted because y
        // grows downwards. With height 90, x = 0 gives 45 and x = 31 gives 15, near the crest.
        const int y =
            static_cast<int>(std::lround(height / 2.0 - height / 3.0 * std::sin(x / 20.0)));
        if (x == 0) {
            MoveToEx(g_picture.memoryDC, x, y, nullptr);
        } else {
            LineTo(g_picture.memoryDC, x, y);
        }
        presentPicture();
    }
    // The old pen is put back first, as a pen still selected into a DC must not be deleted.
    SelectObject(g_picture.memoryDC, before);
    DeleteObject(pen);
}

void setStatus(HWND dialog, const char* text) {
    SetDlgItemTextA(dialog, IDC_DEMO_STATUS, text);
}

void addEditText(HWND dialog) {
    char text[256];
    GetDlgItemTextA(dialog, IDC_DEMO_EDIT, text, sizeof text);
    if (text[0] == '\0') return;
    // The returned position is used for the selection, as a sorted list may insert the text
    // anywhere. Selecting by message sends no LBN_SELCHANGE, so selectionChanges doesn't count it.
    LRESULT position =
        SendDlgItemMessageA(dialog, IDC_DEMO_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessageA(dialog, IDC_DEMO_LIST, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    demoRecord().added.push_back(text);
    setStatus(dialog, cp1251(u8"Добавлено").c_str());
}

void showSelection(HWND dialog) {
    LRESULT position = SendDlgItemMessageA(dialog, IDC_DEMO_LIST, LB_GETCURSEL, 0, 0);
    if (position == LB_ERR) {
        MessageBoxA(dialog, cp1251(u8"Ничего не выбрано").c_str(), nullptr, MB_OK);
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %d", cp1251(u8"Выбрана строка").c_str(),
                  static_cast<int>(position));
    MessageBoxA(dialog, text, cp1251(u8"Демо").c_str(), MB_OK);
}

void command(HWND dialog, WORD id, WORD code) {
    DemoRecord& record = demoRecord();
    switch (id) {
        case IDC_DEMO_ADD:
            addEditText(dialog);
            break;
        case IDC_DEMO_DRAW:
            drawCurve();
            break;
        case IDC_DEMO_MESSAGE:
            showSelection(dialog);
            break;
        case IDC_DEMO_CLEAR:
            SendDlgItemMessageA(dialog, IDC_DEMO_LIST, LB_RESETCONTENT, 0, 0);
            setStatus(dialog, cp1251(u8"Очищено").c_str());
            break;
        case IDC_DEMO_LIST:
            if (code == LBN_SELCHANGE) ++record.selectionChanges;
            break;
        case IDC_DEMO_EDIT:
            if (code == EN_CHANGE) ++record.editChanges;
            break;
        case IDOK:
            ++record.okCommands;
            break;
        case IDCANCEL:
            ++record.cancelCommands;
            break;
        default:
            break;
    }
}

}  // namespace

DemoRecord& demoRecord() {
    // Lives until the program exits, so the record can still be read after the dialog has closed;
    // counts add up over several dialogs.
    static DemoRecord record;
    return record;
}

INT_PTR CALLBACK DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ++demoRecord().initDialogs;
            createPicture(GetDlgItem(dialog, IDC_DEMO_FRAME));
            presentPicture();
            setStatus(dialog, cp1251(u8"Готово").c_str());
            return 0;
        case WM_PAINT:
            ++demoRecord().paints;
            presentPicture();
            return 0;
        case WM_CLOSE:
            ++demoRecord().closes;
            // The picture is released while the frame's window still exists, since ReleaseDC needs
            // it.
            releasePicture();
            EndDialog(dialog, DEMO_EXIT_CODE);
            return 0;
        case WM_COMMAND:
            command(dialog, LOWORD(wParam), HIWORD(wParam));
            return 0;
        default:
            return 0;
    }
}
