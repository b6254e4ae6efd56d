#!/usr/bin/env bash
# The real program on a private Xvfb display, driven with real mouse and key events: type a
# formula, press «Добавить функцию и построить график», find the curve on the screen, hide and
# show it, close the window as a window manager would, and expect exit code 0.
# Usage: vertlan_e2e.sh VERTLAN X11_REQUEST_CLOSE
set -euo pipefail
vertlan="$1"
request_close="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/x11_session.sh"

work="$(mktemp -d)"
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    x11_stop_display
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The number of pixels of the plot frame in the first curve colour of a run (red 40, blue 128).
curve_pixels() {
    local x y w h
    read -r x y w h <<<"$CONTROL_PLOT"
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop "$(du_x "$w")x$(du_y "$h")+$(du_x "$x")+$(du_y "$y")" +repage \
        -fill white +opaque '#280080' -fill black -opaque '#280080' \
        -format '%[fx:round((1-mean)*w*h)]' info:
}

x11_start_display
unset QT_QPA_PLATFORM
"$vertlan" &
app_pid=$!
window="$(x11_wait_window "$app_pid")"
[ -n "$window" ] || fail "no window appeared"
sleep 0.3

[ "$(curve_pixels)" -eq 0 ] || fail "a curve before anything was added"

x11_type_into "$window" $CONTROL_FORMULA "x/2"
x11_click "$window" $CONTROL_ADD_AND_PLOT
sleep 1
shown="$(curve_pixels)"
echo "curve pixels after adding: $shown"
[ "$shown" -ge 400 ] || fail "the curve of x/2 is not on the screen ($shown pixels)"

x11_click "$window" $CONTROL_PLOT_TOGGLE
sleep 0.3
hidden="$(curve_pixels)"
[ "$hidden" -eq 0 ] || fail "the hidden curve is still shown ($hidden pixels)"

x11_click "$window" $CONTROL_PLOT_TOGGLE
sleep 0.3
again="$(curve_pixels)"
[ "$again" -ge 400 ] || fail "the curve did not return ($again pixels)"

"$request_close" "$window"
status=0
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit code $status"
echo "PASS"
