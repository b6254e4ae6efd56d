#!/usr/bin/env bash
# vertlan.exe under Wine in a private X server, in a fresh prefix that holds only the program,
# for one locale: C (the system code page is then 1252) or ru_RU.UTF-8 (1251). The window is
# read back through the Win32 API by window_probe.exe, run in the same prefix, and driven with
# real mouse and key events: a formula typed and plotted, its value computed, a Cyrillic text
# carried through the program and back, the box «Выберите функцию», the plot's context menu
# with its picture on the clipboard (CF_DIB) and in a PNG file, a wheel notch, Alt+F4, and a
# close asked for during a trace that ends in a box.
#
# Usage: vertlan_gui_test.sh VERTLAN_EXE PROBE_EXE LOCALE
# Environment: VERTLAN_SCREENSHOTS=DIR keeps the screenshots there (DIR/<locale>-*.png);
# WINE64 and WINESERVER name Debian's Wine programs, which are called directly.
set -euo pipefail

program=$(realpath "$1")
probe_program=$(realpath "$2")
locale_name=$3
tag=${locale_name%%.*}

case "$locale_name" in
    C) expected_code_page=1252 ;;
    ru_RU.UTF-8) expected_code_page=1251 ;;
    *) echo "unknown locale $locale_name" >&2; exit 2 ;;
esac

# The first trace of a run draws red 40, green 0, blue 128; sin(x) across the plot's 500
# columns with a pen two pixels wide covers far more pixels than this.
readonly CURVE_COLOUR='(40,0,128)'
readonly CURVE_SEEN=400
# The icon's red axes: the caption band alone, blue with black text, has no pixel whose red
# exceeds its blue.
readonly ICON_SEEN=10
# Controls of the dialog.
readonly PLOT=1000 FORMULA=1001 ADD=1002 FUNCTION_LIST_FIRST=0 X1=1009 X2=1010 Y1=1011 Y2=1012
readonly X_VALUE=1014 F_VALUE=1015 EQUALS=1016 DELETE_FUNCTION=1017 ADD_AND_PLOT=1018

# shellcheck source=tests/windows/wine_x_session.sh
source "$(dirname "$0")/wine_x_session.sh"
trap 'fail "line $LINENO: $BASH_COMMAND"' ERR

fail() {
    echo "FAIL [$locale_name]: $*" >&2
    shot failure >/dev/null || true
    exit 1
}

# --- the locale, the X server and the prefix -----------------------------------------------
if [ "$locale_name" != C ] && ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
    localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || fail "cannot make the locale ru_RU.UTF-8"
fi
export LANG=$locale_name LC_ALL=$locale_name
start_session 1280x1024x24

mkdir -p "$WINEPREFIX/drive_c/Vertlan"
cp "$program" "$WINEPREFIX/drive_c/Vertlan/vertlan.exe"
program_file='C:\Vertlan\vertlan.exe'

# --- helpers -----------------------------------------------------------------------------
probe() { "$wine" "$probe_program" "$@" | tr -d '\r'; }

# expect WANTED QUESTION...: the probe's answer becomes WANTED within ten seconds (a loaded
# machine may take a while to pass the events on).
expect() {
    local wanted=$1 answer=""
    shift
    for _ in $(seq 100); do
        answer=$(probe "$@" || true)
        [ "$answer" = "$wanted" ] && return 0
        sleep 0.1
    done
    fail "$* gave «$answer», expected «$wanted»"
}

# click ID: clicks the middle of the dialog's control ID. Like expect, it asks the probe again
# for up to ten seconds: under a full parallel test run one probe now and then comes back empty.
click() {
    local left="" top right bottom
    for _ in $(seq 100); do
        read -r left top right bottom < <(probe rect "$1") && break
        left=""
        sleep 0.1
    done
    [ -n "$left" ] || fail "no control $1"
    xdotool mousemove $(( (left + right) / 2 )) $(( (top + bottom) / 2 )) click 1
}

characters_in() { printf '%s' "$1" | LC_ALL=C.UTF-8 wc -m; }

# Clears an edit field and types TEXT into it, one character at a time. A character that the
# keyboard map lacks (é under code page 1252, the Cyrillic letters) xdotool types by mapping it
# to a spare key for that one press; on a busy machine Wine may read the press after the map is
# restored and drop it or take another character. So each character is typed until the field
# shows it, and whatever came instead is taken back first: it is the keyboard's doing, not the
# program's, and the field's text is what the test goes on to check.
type_into() {
    local id=$1 shown="" answer="" character
    click "$id"
    xdotool key End
    for _ in $(seq 12); do xdotool key BackSpace; done
    # xdotool reads its argument in its own locale, which must know UTF-8.
    while IFS= read -r character; do
        for _ in $(seq 5); do
            LC_ALL=C.UTF-8 xdotool type --delay 40 "$character"
            for _ in $(seq 20); do
                answer=$(probe text "$id" || true)
                [ "$answer" != "$shown" ] && break
                sleep 0.05
            done
            [ "$answer" = "$shown$character" ] && break
            local extra=$(( $(characters_in "$answer") - $(characters_in "$shown") ))
            for _ in $(seq "$extra"); do xdotool key BackSpace; done
        done
        shown=$shown$character
    done < <(printf '%s' "$2" | LC_ALL=C.UTF-8 grep -o .)
}

shot() {
    local file="$work/$1.png"
    import -window root "$file"
    if [ -n "${VERTLAN_SCREENSHOTS:-}" ]; then
        mkdir -p "$VERTLAN_SCREENSHOTS"
        cp "$file" "$VERTLAN_SCREENSHOTS/$tag-$1.png"
    fi
    echo "$file"
}

# Pixels of the curve colour inside the plot frame.
curve_pixels() {
    local left top right bottom
    read -r left top right bottom < <(probe rect $PLOT)
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
        -depth 8 -format %c histogram:info:- | awk -v c="$CURVE_COLOUR" '
        index($0, c) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

icon_pixels() {
    local x y width height
    read -r x y width height < <(probe icon-area)
    import -window root -crop "${width}x$height+$x+$y" +repage -depth 8 -format %c \
        histogram:info:- | awk '
        { split($2, c, /[(),]/); if (c[2] > c[4] + 40) { sub(":", "", $1); n += $1 } }
        END { print n + 0 }'
}

# --- the run -----------------------------------------------------------------------------
start=$(date +%s%N)
(cd "$WINEPREFIX/drive_c/Vertlan" && "$wine" vertlan.exe; echo $? >"$work/exit") &
program_pid=$!
probe wait-ready 30000 || fail "the dialog did not appear"
startup_ms=$(( ($(date +%s%N) - start) / 1000000 ))

expect "$expected_code_page" acp
expect "Вертлан" caption
read -r width height template_width template_height < <(probe client-size "$program_file") ||
    fail "the template's size is unknown"
[ "$width $height" = "$template_width $template_height" ] ||
    fail "client size ${width}x$height, the template gives ${template_width}x$template_height"
[ "$(icon_pixels)" -ge $ICON_SEEN ] || fail "no icon on the title bar"
expect "Добавить функцию и построить график" text $ADD_AND_PLOT
expect "-10" text $X1
expect "10" text $X2
expect "-10" text $Y1
expect "10" text $Y2
expect "0" text $X_VALUE
expect "0" text $F_VALUE
[ "$(curve_pixels)" -eq 0 ] || fail "a curve before any was added"
shot start >/dev/null

type_into $FORMULA "sin(x)"
expect "sin(x)" text $FORMULA
click $ADD_AND_PLOT
expect 1 list-count
expect "sin(x)" list $FUNCTION_LIST_FIRST
seen=0
for _ in $(seq 30); do
    seen=$(curve_pixels)
    [ "$seen" -ge $CURVE_SEEN ] && break
    sleep 0.2
done
[ "$seen" -ge $CURVE_SEEN ] || fail "$seen pixels of the curve colour, expected $CURVE_SEEN"
shot plotted >/dev/null

# The program reads the X= field with room for nine characters: of «1+00000009» it takes
# «1+0000000», so the value is sin(1), not sin(10).
type_into $X_VALUE "1+00000009"
expect "1+00000009" text $X_VALUE
click $EQUALS
expect "0.841471" text $F_VALUE

# «Как вычислено…» on the function list's context menu, for the entry right-clicked and the x
# that «Равно» takes: its heading gives the formula and the x a line each, its first lines read
# as the man page documents them, its last gives «Равно»'s answer; Escape, and the second time
# «Закрыть», close it, leaving the dialog as it was. The menu's item is chosen with the
# keyboard, once the menu is up (tried again when the keys came before it).
# open_steps ASK...: asks for the menu with the xdotool command ASK and chooses its item.
open_steps() {
    for _ in $(seq 5); do
        xdotool "$@"
        sleep 0.5
        xdotool key Down Return
        for _ in $(seq 30); do probe steps-open && return 0; sleep 0.1; done
        xdotool key Escape
    done
    fail "no window of steps after xdotool $*"
}
FUNCTION_LIST=1004 STEPS_FORMULA=1030 STEPS_X=1032
read -r left top right bottom < <(probe rect $FUNCTION_LIST)
open_steps mousemove $((left + 20)) $((top + 6)) click 3
expect "F(x)=sin(x)" steps-text $STEPS_FORMULA
expect "X=1+0000000" steps-text $STEPS_X
expect "   1. Пробелы убраны: sin(x)" steps-line 1
expect "   3. x заменён значением в скобках: sin((1+0000000))" steps-line 3
expect "Итог, как у «Равно»: 0.841471" steps-line 0
shot steps >/dev/null
# The keyboard to the window of steps (a click on its heading), then Escape.
read -r left top right bottom < <(probe steps-rect $STEPS_FORMULA)
xdotool mousemove $(( (left + right) / 2 )) $(( (top + bottom) / 2 )) click 1
xdotool key Escape
for _ in $(seq 50); do probe steps-open || break; sleep 0.1; done
probe steps-open && fail "Escape did not close the window of steps"
expect "1+00000009" text $X_VALUE
expect "0.841471" text $F_VALUE
expect 1 list-count
expect "sin(x)" list $FUNCTION_LIST_FIRST
click $FUNCTION_LIST
open_steps key shift+F10
expect "Итог, как у «Равно»: 0.841471" steps-line 0
read -r left top right bottom < <(probe steps-rect 2)
xdotool mousemove $(( (left + right) / 2 )) $(( (top + bottom) / 2 )) click 1
for _ in $(seq 50); do probe steps-open || break; sleep 0.1; done
probe steps-open && fail "«Закрыть» did not close the window of steps"
expect "0.841471" text $F_VALUE
# The plot's context menu, in Russian; its first item puts the frame's picture on the clipboard
# as a CF_DIB, its second saves it as a PNG: both equal to what the screen shows of the frame.
read -r plot_left plot_top plot_right plot_bottom < <(probe rect $PLOT)
plot_width=$((plot_right - plot_left)) plot_height=$((plot_bottom - plot_top))
frame_on_screen() {
    xdotool mousemove $((plot_left - 20)) $((plot_top + 10))  # no tooltip over the frame
    sleep 0.3
    import -window root -crop "${plot_width}x$plot_height+$plot_left+$plot_top" +repage "$1"
}
# Two pictures alike pixel for pixel; when not, both are kept with the screenshots.
same_picture() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ] && return 0
    if [ -n "${VERTLAN_SCREENSHOTS:-}" ]; then
        cp "$1" "$VERTLAN_SCREENSHOTS/$tag-differs-$(basename "$1")"
        cp "$2" "$VERTLAN_SCREENSHOTS/$tag-differs-$(basename "$2")"
    fi
    return 1
}
# The open menu's picture, once it is on the screen.
menu_picture() {
    local left="" top right bottom
    for _ in $(seq 100); do
        read -r left top right bottom < <(probe menu-rect) && break
        left=""
        sleep 0.1
    done
    [ -n "$left" ] || fail "no menu opened"
    sleep 0.3
    import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$1"
}
open_plot_menu() {
    xdotool mousemove $((plot_left + plot_width / 4)) $((plot_top + plot_height / 4)) click 3
    menu_picture "$1"
}
# The menu's items read in Russian: its picture is that of a menu the probe makes with the texts
# «Копировать рисунок», «Сохранить рисунок…» and «Копировать координаты» at the same place.
open_plot_menu "$work/plot-menu.png"
shot menu >/dev/null
xdotool key Escape
for _ in $(seq 50); do probe menu-rect >/dev/null || break; sleep 0.1; done
probe show-plot-menu 3000 &
probe_pid=$!
menu_picture "$work/expected-menu.png"
wait "$probe_pid"
same_picture "$work/plot-menu.png" "$work/expected-menu.png" ||
    fail "the plot's menu does not read «Копировать рисунок», «Сохранить рисунок…», «Копировать координаты»"
open_plot_menu "$work/plot-menu.png"
xdotool key Down Return
dib=""
for _ in $(seq 100); do
    dib=$(probe clipboard-dib 'C:\Vertlan\clipboard.bmp' || true)
    [ "$dib" = "$plot_width $plot_height 24" ] && break
    sleep 0.1
done
[ "$dib" = "$plot_width $plot_height 24" ] ||
    fail "the clipboard holds «$dib», expected the frame's «$plot_width $plot_height 24»"
frame_on_screen "$work/frame.png"
same_picture "$work/frame.png" "$WINEPREFIX/drive_c/Vertlan/clipboard.bmp" ||
    fail "the clipboard's picture differs from the frame on the screen"
open_plot_menu "$work/plot-menu.png"
xdotool key Down Down Return
for _ in $(seq 100); do probe save-as 'C:\Vertlan\plot.png' && break; sleep 0.1; done
saved="$WINEPREFIX/drive_c/Vertlan/plot.png"
for _ in $(seq 100); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || fail "no picture was saved"
[ "$(identify -format '%m %w %h' "$saved")" = "PNG $plot_width $plot_height" ] ||
    fail "saved «$(identify -format '%m %w %h' "$saved")», expected a PNG of the frame's size"
same_picture "$work/frame.png" "$saved" || fail "the saved picture differs from the frame"

# A wheel notch over the plot's middle zooms in about it: both spans go from 20 to 15.
click $X1  # the field passes the wheel on to the dialog
xdotool mousemove $((plot_left + plot_width / 2)) $((plot_top + plot_height / 2)) click 4
bounds=""
for _ in $(seq 100); do
    bounds="$(probe text $X1) $(probe text $X2) $(probe text $Y1) $(probe text $Y2)"
    read -r x1 x2 y1 y2 <<<"$bounds"
    [ $((x2 - x1)) = 15 ] && [ $((y2 - y1)) = 15 ] && break
    sleep 0.1
done
[ $((x2 - x1)) = 15 ] && [ $((y2 - y1)) = 15 ] && [ "$x1" -ge -8 ] && [ "$x2" -le 8 ] &&
    [ "$y1" -ge -8 ] && [ "$y2" -le 8 ] ||
    fail "after a wheel notch the bounds read «$bounds», expected spans of 15 about the middle"
shot zoomed >/dev/null

# Through the program's code page 1251 and back: Cyrillic letters stay, «é» becomes '?'.
type_into $FORMULA "(фЁ é)"
expect "(фЁ é)" text $FORMULA
click $ADD
expect 2 list-count
expect "(фЁ ?)" list 1
shot cyrillic >/dev/null

# Each deletion selects the first entry that is left; with none left the box appears.
click $DELETE_FUNCTION
expect 1 list-count
click $DELETE_FUNCTION
expect 0 list-count
click $DELETE_FUNCTION
expect "Ошибка
Выберите функцию" box
shot message-box >/dev/null
xdotool key Return
for _ in $(seq 50); do probe box >/dev/null || break; sleep 0.1; done
probe box >/dev/null && fail "the message box did not close"

# Alt+F4 closes the dialog through WM_CLOSE; the program exits with 0.
click $PLOT
xdotool key alt+F4
for _ in $(seq 100); do [ -s "$work/exit" ] && break; sleep 0.1; done
[ -s "$work/exit" ] || fail "the program did not end after Alt+F4"
program_pid=""
[ "$(cat "$work/exit")" = 0 ] || fail "exit code $(cat "$work/exit")"

# A close asked for at once after «sin(x» is plotted, while the trace runs or its box «Ошибка»
# is open, with the title bar's close button: carried out once the box is dismissed.
rm -f "$work/exit"
(cd "$WINEPREFIX/drive_c/Vertlan" && "$wine" vertlan.exe; echo $? >"$work/exit") &
program_pid=$!
probe wait-ready 30000 || fail "the dialog did not appear again"
type_into $FORMULA "sin(x"
read -r close_left close_top close_right close_bottom < <(probe close-button) ||
    fail "no close button on the title bar"
click $ADD_AND_PLOT
xdotool mousemove $(( (close_left + close_right) / 2 )) $(( (close_top + close_bottom) / 2 )) \
    click 1
expect "Ошибка
Не соответсвие скобок" box
[ -s "$work/exit" ] && fail "the program ended with its box open"
shot close-during-trace >/dev/null
xdotool key Return
for _ in $(seq 100); do [ -s "$work/exit" ] && break; sleep 0.1; done
[ -s "$work/exit" ] || fail "the program did not end after the box of a trace it was asked to close during"
program_pid=""
[ "$(cat "$work/exit")" = 0 ] || fail "exit code $(cat "$work/exit") after a close during a trace"

echo "vertlan.exe [$locale_name, code page $expected_code_page]: passed;" \
    "client ${width}x$height; prefix boot $boot_ms ms; start-up $startup_ms ms"
