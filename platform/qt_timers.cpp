// Timers of the program's windows over QTimer: WM_TIMER to the window's dialog procedure, or
// the timer's own procedure, every so many milliseconds until KillTimer. A timer whose window
// is busy does not pile up messages; it fires again once the loop runs.
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt_dialog.h"
#include "platform/qt_handles.h"
#include "platform/win32.h"

namespace {

using Key = std::pair<HWND, UINT_PTR>;

std::map<Key, std::unique_ptr<QTimer>>& timers() {
    static std::map<Key, std::unique_ptr<QTimer>> t;
    return t;
}

DWORD tickCount() {
    static QElapsedTimer since;
    if (!since.isValid()) since.start();
    return static_cast<DWORD>(since.elapsed());
}

void fire(HWND window, UINT_PTR id, TIMERPROC proc) {
    const platform::qt::WindowEntry* e = platform::qt::findWindow(window);
    if (e == nullptr) {
        KillTimer(window, id);  // its window is gone, and the timer with it
        return;
    }
    if (proc != nullptr) {
        proc(window, WM_TIMER, id, tickCount());
    } else if (e->isDialog && e->dialog != nullptr && !e->dialog->ended()) {
        e->dialog->send(WM_TIMER, id, 0);
    }
}

}  // namespace

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    // Only timers of a window: the program has no thread timers.
    if (platform::qt::findWindow(hWnd) == nullptr) return 0;
    const UINT elapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    std::unique_ptr<QTimer>& timer = timers()[Key(hWnd, nIDEvent)];
    if (!timer) timer = std::make_unique<QTimer>();
    // Setting a timer again replaces it: its interval and procedure start afresh.
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout,
                     [hWnd, nIDEvent, lpTimerFunc] { fire(hWnd, nIDEvent, lpTimerFunc); });
    timer->start(static_cast<int>(elapse));
    return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto it = timers().find(Key(hWnd, uIDEvent));
    if (it == timers().end()) return FALSE;
    // Not destroyed here: KillTimer may be called from the timer's own message.
    it->second->stop();
    it->second.release()->deleteLater();
    timers().erase(it);
    return TRUE;
}
