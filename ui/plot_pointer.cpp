#include "ui/plot_pointer.h"

#include <string>

#include "engine/cp1251_literal.h"
#include "engine/number_text.h"
#include "plot/draw_surface.h"
#include "plot/function_registry.h"
#include "plot/plot_axes.h"
#include "ui/command_scope.h"
#include "ui/equals_text.h"
#include "ui/plot_view.h"
#include "ui/selected_function.h"
#include "ui/view_bounds.h"

namespace {

// The tip stands below and to the right of the pointer, clear of its arrow.
constexpr LONG TIP_OFFSET_X = 16;
constexpr LONG TIP_OFFSET_Y = 20;
constexpr LPARAM TIP_MAX_WIDTH = 600;  // wide enough for every line: they break only at \n

struct Pointer {
    HWND dialog = nullptr;
    HWND tip = nullptr;
    bool tipShown = false;
    bool tracking = false;  // WM_MOUSELEAVE asked for
    bool dragging = false;
    POINT dragStart{};  // pixel of the plot frame
    TableBounds dragBounds = DEFAULT_TABLE_BOUNDS;
    int wheelRest = 0;  // a turn short of a notch, kept for the next
};

Pointer g_pointer;

TOOLINFOA toolOf(HWND dialog, char* text) {
    TOOLINFOA tool{};
    // The size the tooltip control has taken in every version.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(g_mainSurface.window);
    tool.lpszText = text;
    return tool;
}

std::int32_t plotWidth() {
    return g_mainSurface.clientRect.right;
}

std::int32_t plotHeight() {
    return g_mainSurface.clientRect.bottom;
}

// The tip's text for a pixel: x and y, and the selected function's value as «Равно» gives it.
// The evaluation leaves the engine's variable text and error state as they were.
void tipText(HWND dialog, POINT pixel, std::string& text) {
    char x[COORDINATE_TEXT_SIZE];
    char y[COORDINATE_TEXT_SIZE];
    pixelCoordinates(pixel, x, y);
    text = std::string("x = ") + x + "\ny = " + y;
    const std::int32_t index = selectedFunction(dialog);
    if (index < 0) return;
    text += "\nF(x) = " + equalsTextAt(g_registry.texts[index], x);
}

void showTip(HWND dialog, POINT screen, POINT pixel) {
    if (g_pointer.tip == nullptr) return;
    std::string text;
    tipText(dialog, pixel, text);
    TOOLINFOA tool = toolOf(dialog, text.data());
    SendMessageA(g_pointer.tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(g_pointer.tip, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(screen.x + TIP_OFFSET_X, screen.y + TIP_OFFSET_Y));
    if (!g_pointer.tipShown) {
        SendMessageA(g_pointer.tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
        g_pointer.tipShown = true;
    }
}

void dragTo(HWND dialog, POINT pixel) {
    requestViewBounds(dialog,
                      draggedBounds(g_pointer.dragBounds, pixel.x - g_pointer.dragStart.x,
                                    pixel.y - g_pointer.dragStart.y, plotWidth(), plotHeight()));
}

// Where the pointer is, also beyond the frame while a drag holds the mouse.
POINT framePixel(POINT screen) {
    POINT pixel = screen;
    ScreenToClient(g_mainSurface.window, &pixel);
    return pixel;
}

}  // namespace

bool plotPixelAt(POINT screen, POINT& pixel) {
    pixel = framePixel(screen);
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < plotWidth() && pixel.y < plotHeight();
}

void pixelCoordinates(POINT pixel, char (&x)[COORDINATE_TEXT_SIZE],
                      char (&y)[COORDINATE_TEXT_SIZE]) {
    const TableBounds& b = g_tableBounds;
    formatFixed(columnX(b.X1, b.X2, plotWidth(), pixel.x), x, COORDINATE_TEXT_SIZE);
    formatFixed(rowValue(b.Y1, b.Y2, plotHeight(), pixel.y), y, COORDINATE_TEXT_SIZE);
}

void startPointer(HWND dialog) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    g_pointer = Pointer{};
    g_pointer.dialog = dialog;
    g_pointer.tip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, nullptr, nullptr);
    if (g_pointer.tip == nullptr) return;
    char empty[] = "";
    TOOLINFOA tool = toolOf(dialog, empty);
    SendMessageA(g_pointer.tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // A maximum width lets the text's line breaks through.
    SendMessageA(g_pointer.tip, TTM_SETMAXTIPWIDTH, 0, TIP_MAX_WIDTH);
}

void endPointer(HWND) {
    if (g_pointer.dragging) ReleaseCapture();
    if (g_pointer.tip != nullptr) DestroyWindow(g_pointer.tip);
    g_pointer = Pointer{};
}

void hidePointerTip() {
    if (!g_pointer.tipShown) return;
    g_pointer.tipShown = false;
    char empty[] = "";
    TOOLINFOA tool = toolOf(g_pointer.dialog, empty);
    SendMessageA(g_pointer.tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void pointerMoved(HWND dialog, POINT screen) {
    if (!g_pointer.tracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, dialog, 0};
        g_pointer.tracking = TrackMouseEvent(&track) != FALSE;
    }
    if (commandRunning()) return;
    if (g_pointer.dragging) dragTo(dialog, framePixel(screen));
    POINT pixel;
    if (plotPixelAt(screen, pixel)) {
        showTip(dialog, screen, pixel);
    } else {
        hidePointerTip();
    }
}

void pointerLeft(HWND) {
    g_pointer.tracking = false;
    if (!g_pointer.dragging) hidePointerTip();
}

void refreshPointerTip(HWND dialog) {
    POINT screen;
    POINT pixel;
    if (!g_pointer.tipShown || !GetCursorPos(&screen)) return;
    if (plotPixelAt(screen, pixel)) {
        showTip(dialog, screen, pixel);
    } else {
        hidePointerTip();
    }
}

void buttonPressed(HWND dialog, POINT screen) {
    POINT pixel;
    if (commandRunning() || !plotPixelAt(screen, pixel)) return;
    g_pointer.dragging = true;
    g_pointer.dragStart = pixel;
    g_pointer.dragBounds = viewBounds();
    SetCapture(dialog);
}

void buttonReleased(HWND dialog, POINT screen) {
    if (!g_pointer.dragging) return;
    if (!commandRunning()) dragTo(dialog, framePixel(screen));
    ReleaseCapture();  // ends the drag through WM_CAPTURECHANGED
}

void captureLost(HWND) {
    g_pointer.dragging = false;
}

void wheelTurned(HWND dialog, POINT screen, int turn) {
    POINT pixel;
    if (commandRunning() || !plotPixelAt(screen, pixel)) return;
    // Fine-grained wheels turn by less than a notch at a time; the rest waits for the next turn.
    g_pointer.wheelRest += turn;
    const int notches = g_pointer.wheelRest / WHEEL_DELTA;
    g_pointer.wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0) return;
    // About the point under the pointer in the bounds the fields show.
    const TableBounds b = viewBounds();
    const double x = columnX(b.X1, b.X2, plotWidth(), pixel.x);
    const double y = rowValue(b.Y1, b.Y2, plotHeight(), pixel.y);
    requestViewBounds(dialog, zoomedBounds(b, notches, x, y));
}
