#!/usr/bin/env bash
# The Windows zip as a user gets it: unpacked alone into an empty folder, every program imports
# only the system's own DLLs and starts under Wine in a prefix made for this check.
#   windows_zip_check.sh ZIP OBJDUMP WORK
set -euo pipefail
# Nothing here reads the terminal; `script` and Wine misbehave on a closed standard input.
exec </dev/null
export LC_ALL=C.UTF-8
zip="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
objdump="$2"
work="$3"
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/unpacked"
cd "$work/unpacked"
cmake -E tar xf "$zip"
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"
find . -type f | sort
# The maths routines' licence, their source and the program's (see cmake/windows-zip.cmake).
for file in vertlan/README.txt vertlan/vertlan-eval.exe vertlan/vertlan-plot.exe \
    vertlan/source/glibc-2.36/COPYING.LIB vertlan/source/vertlan-source.tar.gz \
    vertlan/source/glibc-2.36/sysdeps/ieee754/dbl-64/s_sin.c; do
    [ -f "$file" ] || fail "$file is missing"
done

source_files="$(tar tzf vertlan/source/vertlan-source.tar.gz)"
grep -qx "vertlan-[^/]*/engine/maths_port/CMakeLists.txt" <<<"$source_files" ||
    fail "the program's source lacks the build of the maths routines"
# The source is the commit's, `git archive` of HEAD: its files exactly, nothing untracked.
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
diff <(sed -n 's|^vertlan-[^/]*/||p' <<<"$source_files" | grep -v '/$' | sed '/^$/d' | sort) \
    <(git -C "$source_dir" ls-tree -r --name-only HEAD | sort) >/dev/null ||
    fail "the source tarball's files are not the commit's"
grep -q "LGPL" vertlan/README.txt || fail "the README does not name the maths routines' licence"

# KERNEL32, USER32 and GDI32 are the system's, and so are the common controls and dialogs,
# OLE and the shell (the tooltip, the save dialog); msvcrt.dll is the C runtime every Windows
# has.
for exe in vertlan/*.exe; do
    imports="$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '\n' ' ')"
    echo "$exe imports: $imports"
    for dll in $imports; do
        case "${dll^^}" in
            KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL) ;;
            COMCTL32.DLL | COMDLG32.DLL | OLE32.DLL | SHELL32.DLL) ;;
            *) fail "$exe imports $dll" ;;
        esac
    done
done

WINEPREFIX="$(mktemp -d "$work/prefix.XXXXXX")"
export WINEPREFIX
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
cd vertlan
value="$("$wine_run" vertlan-eval.exe --x 2 "x^2+Pi")"
[ "$value" = "7.141593" ] || fail "vertlan-eval.exe gives «$value»"
"$wine_run" vertlan-plot.exe --out plot.png -f "sin(x)" -d "sin(x)" ||
    fail "vertlan-plot.exe failed"
[ -s plot.png ] || fail "vertlan-plot.exe wrote no picture"
rm plot.png
echo "vertlan-eval.exe and vertlan-plot.exe run in a fresh prefix"

# The program itself shows its dialog on a private X display.
if [ -f vertlan.exe ]; then
    display_file="$work/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$display_file")"
    # The tools' session began without a display, and a program joining it would show its
    # windows nowhere: the next session, started here, takes the display.
    /usr/lib/wine/wineserver -w
    "$wine_run" vertlan.exe &
    window=""
    for _ in $(seq 300); do
        window="$(xdotool search --name "^Вертлан$" 2>/dev/null | head -n1)" || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "vertlan.exe showed no window «Вертлан»"
    echo "vertlan.exe shows its window in a fresh prefix"
fi
