#include "ui/plot_view.h"

#include "ui/bound_fields.h"
#include "ui/command_scope.h"
#include "ui/commands.h"
#include "ui/plot_pointer.h"

namespace {

struct ViewRequests {
    bool timerRunning = false;
    bool pending = false;  // the fields show bounds not yet applied
    TableBounds wanted = DEFAULT_TABLE_BOUNDS;
};

ViewRequests g_view;

// The timer's messages come only when the loop has nothing else to do, so every request that
// arrives while bounds are applied is in by the time the next one is; the shortest interval
// keeps a single notch from waiting.
void applyWanted(HWND dialog) {
    g_view.pending = false;
    if (!boundsEqual(g_view.wanted, g_tableBounds)) {
        CommandScope running;
        applyBoundsCommand(dialog);
    }
    SetTimer(dialog, VIEW_TIMER, USER_TIMER_MINIMUM, nullptr);
    g_view.timerRunning = true;
    refreshPointerTip(dialog);
}

}  // namespace

TableBounds viewBounds() {
    return g_view.pending ? g_view.wanted : g_tableBounds;
}

void requestViewBounds(HWND dialog, const TableBounds& bounds) {
    if (boundsEqual(bounds, viewBounds())) return;
    writeBoundFields(dialog, bounds);
    g_view.wanted = bounds;
    g_view.pending = true;
    if (!g_view.timerRunning) applyWanted(dialog);
}

void viewTimerFired(HWND dialog) {
    // A command (a trace's error box, say) still runs: the timer fires again after it.
    if (commandRunning()) return;
    KillTimer(dialog, VIEW_TIMER);
    g_view.timerRunning = false;
    if (g_view.pending) applyWanted(dialog);
}

void endView(HWND dialog) {
    if (g_view.timerRunning) KillTimer(dialog, VIEW_TIMER);
    g_view = ViewRequests{};
}
