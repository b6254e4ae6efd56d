#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program on a private Xvfb display with two formulas added
# and plotted by typing and clicking, the derivative of the second shown, and a value computed.
# Usage: scripts/screenshot.sh [VERTLAN]   (default: build/default/ui/vertlan)
set -euo pipefail
cd "$(dirname "$0")/.."
vertlan="${1:-build/default/ui/vertlan}"
source tests/ui/x11_session.sh

cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    x11_stop_display
}
trap cleanup EXIT

x11_start_display
unset QT_QPA_PLATFORM
"$vertlan" &
app_pid=$!
window="$(x11_wait_window "$app_pid")"
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 0.3

for formula in "5*sin(x)" "x^2/4-5"; do
    x11_type_into "$window" $CONTROL_FORMULA "$formula"
    x11_click "$window" $CONTROL_ADD_AND_PLOT
    sleep 1
done
x11_click "$window" $CONTROL_DERIVATIVE_TOGGLE
sleep 1
x11_type_into "$window" $CONTROL_X_VALUE "3"
x11_click "$window" $CONTROL_EQUALS
# Park the pointer away from the buttons so none shows hovered.
xdotool mousemove --window "$window" 1 1
sleep 0.3

import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"
