#!/usr/bin/env bash
# vertlan.exe under Wine at one screen resolution (LogPixels 96, 144 or 192: 100, 150 and 200 %)
# in a fresh prefix and a private X server. The program is per-monitor DPI aware through its
# manifest, so the system lays its dialog out in its own pixels:
#   - laid out by resource_probe with the program's own manifest, no control's text is clipped;
#   - the running dialog has the size of that layout, and its plot frame the frame's size there;
#   - the plot fills its frame: the grid's red axes cross the frame from edge to edge;
#   - at 96, Ctrl+A in a field selects its text (common controls 6).
# Usage: vertlan_dpi_test.sh VERTLAN_EXE WINDOW_PROBE_EXE RESOURCE_PROBE_EXE DPI
# Environment: VERTLAN_SCREENSHOTS=DIR keeps the screenshot there (DIR/dpi-DPI.png).
set -euo pipefail

program=$(realpath "$1")
window_probe=$(realpath "$2")
resource_probe=$(realpath "$3")
dpi=$4
readonly PLOT=1000 FORMULA=1001

# shellcheck source=tests/windows/wine_x_session.sh
source "$(dirname "$0")/wine_x_session.sh"
fail() {
    echo "FAIL [$dpi DPI]: $*" >&2
    exit 1
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Room for the dialog at 200 %: some 1840 by 730 pixels.
start_session 2400x1200x24 'HKCU\Control Panel\Desktop|LogPixels' "$dpi"
mkdir -p "$WINEPREFIX/drive_c/Vertlan"
cp "$program" "$WINEPREFIX/drive_c/Vertlan/vertlan.exe"
program_file='C:\Vertlan\vertlan.exe'

probe() { "$wine" "$window_probe" "$@" | tr -d '\r'; }

# --- the layout, as the program's own manifest gives it ----------------------------------
layout=$("$wine" "$resource_probe" layout "$program_file" 101 | tr -d '\r') ||
    fail "resource_probe could not lay out the dialog"
echo "$layout"
[ "$(sed -n 's/^dpi //p' <<<"$layout")" = "$dpi" ] || fail "the probe saw another DPI"
clipped=$(grep ' CLIPPED ' <<<"$layout" || true)
[ -z "$clipped" ] || fail "texts clipped: $clipped"
read -r layout_width layout_height < <(sed -n 's/^client //p' <<<"$layout")
read -r frame_width frame_height < <(sed -n "s/^frame $PLOT //p" <<<"$layout")

# --- the running program -----------------------------------------------------------------
(cd "$WINEPREFIX/drive_c/Vertlan" && "$wine" vertlan.exe; echo $? >"$work/exit") &
program_pid=$!
probe wait-ready 30000 || fail "the dialog did not appear"
read -r width height _ < <(probe client-size "$program_file")
[ "$width $height" = "$layout_width $layout_height" ] ||
    fail "client ${width}x$height, the layout gives ${layout_width}x$layout_height"

# The frame has no border outside its client area: its black frame is drawn inside.
read -r left top right bottom < <(probe rect $PLOT)
[ $((right - left)) -eq "$frame_width" ] && [ $((bottom - top)) -eq "$frame_height" ] ||
    fail "the plot frame is $((right - left))x$((bottom - top)), the layout's ${frame_width}x$frame_height"
shot="$work/dpi-$dpi.png"
sleep 1  # the first picture reaches the server in pieces
import -window root "$shot"
if [ -n "${VERTLAN_SCREENSHOTS:-}" ]; then
    mkdir -p "$VERTLAN_SCREENSHOTS"
    cp "$shot" "$VERTLAN_SCREENSHOTS/dpi-$dpi.png"
fi
# red_in WIDTHxHEIGHT+X+Y: pixels of the axes' red in that strip of the screen.
red_in() {
    convert "$shot" -crop "$1" +repage -depth 8 -format %c histogram:info:- |
        awk '/\(255,0,0\)/ { sub(":", "", $1); n += $1 } END { print n + 0 }'
}
# The horizontal axis reaches the frame's first and last column inside its black border, the
# vertical one its first and last row: the surface is the frame's size, not a smaller picture in
# its corner.
for strip in "1x${frame_height}+$((left + 1))+$top" "1x${frame_height}+$((right - 2))+$top" \
    "${frame_width}x1+$left+$((top + 1))" "${frame_width}x1+$left+$((bottom - 2))"; do
    [ "$(red_in "$strip")" -gt 0 ] || fail "no axis in the frame's edge strip $strip"
done

# --- Ctrl+A in a field (common controls 6) -----------------------------------------------
if [ "$dpi" = 96 ]; then
    read -r l t r b < <(probe rect $FORMULA)
    xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
    xdotool type --delay 40 "abc"
    for _ in $(seq 50); do [ "$(probe text $FORMULA)" = abc ] && break; sleep 0.1; done
    xdotool key ctrl+a
    xdotool type --delay 40 "z"
    answer=""
    for _ in $(seq 50); do
        answer=$(probe text $FORMULA)
        [ "$answer" = z ] && break
        sleep 0.1
    done
    [ "$answer" = z ] || fail "Ctrl+A then z in a field left «$answer», not «z»"
fi

read -r l t r b < <(probe rect $PLOT)
xdotool mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1 key alt+F4
for _ in $(seq 100); do [ -s "$work/exit" ] && break; sleep 0.1; done
program_pid=""
[ "$(cat "$work/exit" 2>/dev/null)" = 0 ] || fail "the program did not end with 0 after Alt+F4"
echo "vertlan.exe at $dpi DPI: passed; client ${width}x$height, plot ${frame_width}x$frame_height"
