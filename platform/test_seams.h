// What our platform layer offers beyond the Win32 API, for tests and tools only: dialogs opened
// without the modal loop, controls driven as a user drives them, message boxes recorded instead
// of shown, and the pixels a window shows. The program itself never includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace platform {

// A message box as the program asked for it. Texts are as passed (code page 1251); a null
// caption is recorded as the empty string with `captionWasNull` set.
struct RecordedMessageBox {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    bool captionWasNull = false;
    UINT type = 0;
};

// Replaces every message box by `hook`, which answers for the user (IDOK for an OK box).
// An empty function restores the real boxes.
using MessageBoxHook = std::function<int(const RecordedMessageBox&)>;
void setMessageBoxHook(MessageBoxHook hook);

// A popup menu as TrackPopupMenu was asked to show it: where (screen pixels), with which flags,
// and its items in order (texts code page 1251; a separator has no id and no text).
struct RecordedMenuItem {
    UINT_PTR id = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
};
struct RecordedPopupMenu {
    HWND owner = nullptr;
    int x = 0;
    int y = 0;
    UINT flags = 0;
    std::vector<RecordedMenuItem> items;
};
// Replaces every popup menu by `hook`, which chooses for the user: the id of the item chosen,
// or 0 for a menu dismissed. An id that is not an enabled item of the menu counts as 0. An
// empty function restores the real menus.
using PopupMenuHook = std::function<UINT_PTR(const RecordedPopupMenu&)>;
void setPopupMenuHook(PopupMenuHook hook);

// Replaces the save dialog by `hook`, which sees the request and answers for the user with the
// path chosen, or an empty one for a dialog cancelled. An empty function restores the dialog.
using SaveDialogHook = std::function<std::wstring(const OPENFILENAMEW&)>;
void setSaveDialogHook(SaveDialogHook hook);

// Needs a QApplication (tests create one under the offscreen platform). Creates the dialog from
// template `templateId` of the program's resources, sends WM_INITDIALOG, shows it and returns
// its handle without running a modal loop; null when the template cannot be loaded.
HWND openDialogForTest(int templateId, DLGPROC proc, LPARAM initParam = 0);
// Called with each dialog that DialogBoxParamA opens (one opened from a command, say) once it
// has been started and shown, before its modal loop runs: the hook reads and drives it, and the
// loop runs only if the hook left it open. An empty function removes the hook.
using ModalDialogHook = std::function<void(HWND dialog)>;
void setModalDialogHook(ModalDialogHook hook);
// True until EndDialog was called for it; its value is then in `result`.
bool dialogEnded(HWND dialog, INT_PTR* result = nullptr);
// Destroys a dialog opened for a test (whether or not it was ended).
void destroyDialogForTest(HWND dialog);

// Driving controls as a user does, through the real widgets (QTest events).
void clickButton(HWND dialog, int controlId);
void typeText(HWND dialog, int controlId, const std::string& cp1251Text);  // replaces the text
// The same with any Unicode text, to type characters the code page lacks.
void typeTextUtf8(HWND dialog, int controlId, const std::string& utf8Text);
void selectListEntry(HWND dialog, int controlId, int position);  // a mouse click
// A mouse click in a list's empty area below its last entry; nothing when it has none free.
void clickListBelowEntries(HWND dialog, int controlId);
void pressKey(HWND dialog, int qtKey);  // Enter, Escape, ...
// The same with modifiers held (Qt::KeyboardModifiers as an int): Shift+F10, Ctrl+Plus, ...
void pressKeyWith(HWND dialog, int qtKey, int qtModifiers);
// A right click at (x, y) in pixels of the client area of the control `controlId` (0: of the
// dialog itself), delivered through the dialog's window as the window system delivers it.
void rightClick(HWND dialog, int controlId, int x, int y);
// The left button and the pointer's moves at (x, y) of the same, and a turn of the wheel there
// (120 a notch, positive away from the user), with modifiers held (Qt::KeyboardModifiers).
void moveMouse(HWND dialog, int controlId, int x, int y);
void pressMouse(HWND dialog, int controlId, int x, int y);
void releaseMouse(HWND dialog, int controlId, int x, int y);
void turnWheel(HWND dialog, int controlId, int x, int y, int turn, int qtModifiers = 0);
void requestClose(HWND dialog);  // the title bar's close button
void processEvents();            // lets queued paint and input events run

// Reading controls back.
std::string controlText(HWND dialog, int controlId);  // code page 1251
std::vector<std::string> listEntries(HWND dialog, int controlId);
int listSelection(HWND dialog, int controlId);  // -1 when none
// What an edit field shows, as painted now: its characters from the one at the left edge of
// its text area to the one at the right edge, each edge taken to the nearest character
// boundary. Code page 1251.
std::string shownEditText(HWND dialog, int controlId);
int editCaret(HWND dialog, int controlId);  // the caret's position in the text; -1 for no edit

// The room a control's text needs and has, in pixels, laid out as the control draws it: a
// label's or multi-line button's text wrapped at its width, any other on one line.
struct TextRoom {
    int controlId = 0;
    std::string text;  // code page 1251
    int neededWidth = 0;
    int neededHeight = 0;
    int width = 0;
    int height = 0;
    bool fits() const { return neededWidth <= width && neededHeight <= height; }
};
// Every control of the dialog that shows a text now, in template order.
std::vector<TextRoom> textRooms(HWND dialog);

// A tooltip control as it is now: shown or not, its text (code page 1251), where its top left
// corner stands on the screen and its size (pixels).
struct ShownTooltip {
    bool visible = false;
    std::string text;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
ShownTooltip shownTooltip(HWND tip);
// Every tooltip control the program has made and not destroyed, in the order they were made.
std::vector<ShownTooltip> shownTooltips();

// The pixels a window shows now: COLORREF values 0x00BBGGRR, row-major, width x height.
struct ShownPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixels[y * width + x]; }
};
ShownPixels shownPixels(HWND window);

}  // namespace platform
