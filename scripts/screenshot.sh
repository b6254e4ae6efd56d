#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program on a private Xvfb display with two formulas typed
# and plotted, the derivative of the second shown, and a value computed, all by real mouse and
# key events at the positions of the dialog template; then docs/screenshot-plot.png: the pointer
# over the plot with its tooltip, and the plot's context menu opened beside it.
# Usage: scripts/screenshot.sh [VERTLAN]   (default: build/default/ui/vertlan)
set -euo pipefail
cd "$(dirname "$0")/.."
vertlan="${1:-build/default/ui/vertlan}"

# Dialog units to pixels: base units 6 x 13 pixels per 4 x 8 units, rounded like MulDiv.
du_x() { echo $(( ($1 * 6 + 2) / 4 )); }
du_y() { echo $(( ($1 * 13 + 4) / 8 )); }

# click X Y CX CY: the middle of a control given in dialog units.
click() {
    xdotool mousemove --window "$window" $(( $(du_x $(( $1 * 2 + $3 ))) / 2 )) \
        $(( $(du_y $(( $2 * 2 + $4 ))) / 2 )) click 1
    sleep 0.2
}

# type_into X Y CX CY TEXT: replaces an edit field's text. Real key events (XTEST) go to the
# window under the pointer, which the click has just put there.
type_into() {
    click "$1" "$2" "$3" "$4"
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$5"
}

FORMULA="25 11 72 12"
ADD_AND_PLOT="7 66 91 20"
DERIVATIVE_TOGGLE="115 135 145 14"
X_VALUE="140 180 40 12"
EQUALS="115 212 89 12"

runtime="$(mktemp -d)"
display_file="$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$display_file")" XDG_RUNTIME_DIR="$runtime"
unset QT_QPA_PLATFORM

"$vertlan" &
app_pid=$!
window=""
for _ in $(seq 200); do
    window="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)" || true
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 0.3

for formula in "5*sin(x)" "x^2/4-5"; do
    type_into $FORMULA "$formula"
    click $ADD_AND_PLOT
    sleep 0.5
done
click $DERIVATIVE_TOGGLE
sleep 0.5
type_into $X_VALUE "3"
click $EQUALS
# Park the pointer away from the buttons so none shows hovered.
xdotool mousemove --window "$window" 1 1
sleep 0.3

# Only the dialog's own window is read: where another window covers it (an open message box) the
# X server has none of the dialog's pixels and the picture shows black. To see a box, read the
# screen (import -window root).
import -window "$window" docs/screenshot.png
echo "wrote docs/screenshot.png"

# The tooltip and the menu are windows of their own, so the screen is read, cut to the dialog.
eval "$(xdotool getwindowgeometry --shell "$window")"
PLOT_X=$(du_x 270) PLOT_Y=$(du_y 7)
xdotool mousemove --window "$window" $((PLOT_X + 330)) $((PLOT_Y + 80))
sleep 0.3
xdotool mousemove --window "$window" $((PLOT_X + 120)) $((PLOT_Y + 60))
sleep 0.5
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$runtime/tooltip.png"
xdotool mousemove --window "$window" $((PLOT_X + 240)) $((PLOT_Y + 210)) click 3
sleep 0.5
import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$runtime/menu.png"
xdotool key Escape
# The plot's half of each, side by side.
half=$((WIDTH - PLOT_X + 10))
convert \( "$runtime/tooltip.png" -crop "${half}x$HEIGHT+$((PLOT_X - 10))+0" +repage \) \
    \( "$runtime/menu.png" -crop "${half}x$HEIGHT+$((PLOT_X - 10))+0" +repage \) +append \
    docs/screenshot-plot.png
echo "wrote docs/screenshot-plot.png"
