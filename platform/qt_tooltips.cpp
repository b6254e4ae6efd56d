#include "platform/qt_tooltips.h"

#include <QApplication>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/qt_screen_pixels.h"
#include "platform/qt_text.h"
#include "platform/test_seams.h"

namespace platform::qt {

namespace {

// Ordered by handle, which is the order they were made in.
std::map<HWND, TipWindow*>& tips() {
    static std::map<HWND, TipWindow*> t;
    return t;
}

QString textOf(LPARAM toolInfo) {
    const auto* tool = reinterpret_cast<const TOOLINFOA*>(toolInfo);
    // A callback text or a resource number is not offered: the program passes its texts.
    if (tool == nullptr || tool->lpszText == nullptr || IS_INTRESOURCE(tool->lpszText) ||
        tool->lpszText == reinterpret_cast<LPSTR>(-1))
        return QString();
    return fromCp1251(tool->lpszText);
}

// Where a tip of `size` placed at `logical` shows: moved back inside the screen that holds the
// place where it would reach past that screen's right or bottom edge, as the platform's own
// tooltips are, so that a tip beside the pointer near an edge is read whole.
QPoint insideScreen(QPoint logical, QSize size) {
    const QScreen* screen = QGuiApplication::screenAt(logical);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return logical;
    const QRect area = screen->geometry();
    const int x = std::max(area.left(), std::min(logical.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(logical.y(), area.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

}  // namespace

TipWindow::TipWindow()
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
}

void TipWindow::setTipText(const QString& text) {
    // Without a maximum width a tooltip shows one line, as the platform's does.
    QString shown = text;
    if (maxWidth_ < 0) shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown == this->text()) return;
    setText(shown);
    adjustSize();
    // A longer text near an edge may no longer fit where the tip stands.
    if (active_) moveToPlace();
}

void TipWindow::moveToPlace() {
    move(insideScreen(fromScreenPixels(this, place_), size()));
}

LRESULT TipWindow::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_ADDTOOLA:
        case TTM_UPDATETIPTEXTA:
            setTipText(textOf(lParam));
            return TRUE;
        case TTM_SETMAXTIPWIDTH: {
            const int before = maxWidth_;
            maxWidth_ = static_cast<int>(lParam);
            return before;
        }
        case TTM_TRACKPOSITION:
            place_ = QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // Moved, not hidden and shown again: the tip follows the pointer without flicker.
            moveToPlace();
            return 0;
        case TTM_TRACKACTIVATE:
            active_ = wParam != 0;
            if (active_) {
                moveToPlace();
                show();
            } else {
                hide();
            }
            return 0;
        default:
            return 0;
    }
}

TipWindow* findTipWindow(HWND window) {
    auto it = tips().find(window);
    return it == tips().end() ? nullptr : it->second;
}

}  // namespace platform::qt

namespace platform {

ShownTooltip shownTooltip(HWND tip) {
    ShownTooltip shown;
    if (qt::TipWindow* w = qt::findTipWindow(tip)) {
        shown.visible = w->active() && w->isVisible();
        shown.text = qt::toCp1251(w->text());
        const QPoint place = toScreenPixels(w, w->pos());
        shown.x = place.x();
        shown.y = place.y();
        shown.width = toScreenPixels(w, QPoint(w->width(), 0)).x();
        shown.height = toScreenPixels(w, QPoint(0, w->height())).y();
    }
    return shown;
}

std::vector<ShownTooltip> shownTooltips() {
    std::vector<ShownTooltip> all;
    for (const auto& [handle, tip] : qt::tips()) all.push_back(shownTooltip(handle));
    return all;
}

}  // namespace platform

using namespace platform::qt;

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
    return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

HWND WINAPI CreateWindowExA(DWORD, LPCSTR lpClassName, LPCSTR, DWORD, int, int, int, int, HWND,
                            HMENU, HINSTANCE, LPVOID) {
    if (lpClassName == nullptr || IS_INTRESOURCE(lpClassName) ||
        std::strcmp(lpClassName, TOOLTIPS_CLASSA) != 0 ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    auto* tip = new TipWindow();
    const HWND handle = registerWindow({tip, nullptr, 0, false});
    tips()[handle] = tip;
    return handle;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    TipWindow* tip = findTipWindow(hWnd);
    if (tip == nullptr) return FALSE;
    tips().erase(hWnd);
    unregisterWindow(hWnd);
    delete tip;
    return TRUE;
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // The program sends messages to its tooltips only; the Windows edge converts nothing else.
    TipWindow* tip = findTipWindow(hWnd);
    return tip != nullptr ? tip->message(Msg, wParam, lParam) : 0;
}
