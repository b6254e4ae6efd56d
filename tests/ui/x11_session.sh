# Helpers for driving the real program on a private Xvfb display; sourced by the end-to-end
# test and by scripts/screenshot.sh. Positions come from the dialog template in dialog units,
# converted with the base units 6 x 13 pixels per 4 x 8 units.

# x11_start_display: starts Xvfb on a free display and exports DISPLAY.
x11_start_display() {
    local fd_file
    fd_file="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
    X11_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fd_file" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$fd_file")"
    rm -f "$fd_file"
}

x11_stop_display() {
    [ -n "${X11_XVFB_PID:-}" ] && kill "$X11_XVFB_PID" 2>/dev/null
    wait "$X11_XVFB_PID" 2>/dev/null || true
}

# x11_wait_window PID: prints the id of the visible window of process PID once it is mapped.
x11_wait_window() {
    local id=""
    for _ in $(seq 200); do
        id="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1)"
        [ -n "$id" ] && break
        sleep 0.05
    done
    echo "$id"
}

# Dialog units to pixels, rounded half away from zero like the platform's MulDiv.
du_x() { echo $(( ($1 * 6 + 2) / 4 )); }
du_y() { echo $(( ($1 * 13 + 4) / 8 )); }

# x11_click WINDOW X Y CX CY: clicks the middle of a control given in dialog units.
x11_click() {
    local x y
    x=$(du_x $(( $2 * 2 + $4 )) ); x=$(( x / 2 ))
    y=$(du_y $(( $3 * 2 + $5 )) ); y=$(( y / 2 ))
    xdotool mousemove --window "$1" "$x" "$y" click 1
}

# x11_type_into WINDOW X Y CX CY TEXT: clicks an edit field, selects its text and types TEXT.
x11_type_into() {
    x11_click "$1" "$2" "$3" "$4" "$5"
    # Real key events (XTEST) go to the window under the pointer; synthetic ones Qt ignores.
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$6"
}

# Controls of the main dialog, as x y cx cy in dialog units.
CONTROL_FORMULA="25 11 72 12"
CONTROL_ADD_AND_PLOT="7 66 91 20"
CONTROL_PLOT_TOGGLE="192 153 70 13"
CONTROL_DERIVATIVE_TOGGLE="115 135 145 14"
CONTROL_PLOT="270 7 333 224"
CONTROL_X_VALUE="140 180 40 12"
CONTROL_EQUALS="115 212 89 12"
