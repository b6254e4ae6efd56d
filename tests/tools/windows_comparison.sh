#!/usr/bin/env bash
# The Windows tools against the Linux ones, run from the Linux side (the .exe under Wine):
#   windows_comparison.sh maths   LINUX_DIR WINDOWS_DIR WORK
#   windows_comparison.sh batch   LINUX_DIR WINDOWS_DIR WORK
#   windows_comparison.sh eval    LINUX_DIR WINDOWS_DIR WORK
#   windows_comparison.sh plot    LINUX_DIR WINDOWS_DIR WORK
#   windows_comparison.sh console LINUX_DIR WINDOWS_DIR WORK
#   windows_comparison.sh files   LINUX_DIR WINDOWS_DIR WORK
# LINUX_DIR and WINDOWS_DIR are the two build folders; WORK is a scratch folder, made afresh.
set -euo pipefail
# Nothing here reads the terminal; `script` and Wine misbehave on a closed standard input.
exec </dev/null
# Wine reads the arguments and draws its console in the locale's character set.
export LC_ALL=C.UTF-8
check="$1"
linux="$(cd "$2" && pwd)"
windows="$(cd "$3" && pwd)"
work="$4"
here="$(cd "$(dirname "$0")" && pwd)"
wine_run="$here/../../scripts/wine-run.sh"
for tool in tools/vertlan-eval/vertlan-eval tools/vertlan-plot/vertlan-plot \
    tests/tools/batch_line_generator tests/tools/maths_values; do
    [ -x "$linux/$tool" ] || {
        echo "FAILED: no Linux $tool in $linux: build the default preset first" >&2
        exit 1
    }
done
rm -rf "$work"
mkdir -p "$work"
cd "$work"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The seeded request lines through both `vertlan-eval --batch`: every answer byte for byte alike.
# The arithmetic is IEEE's on both; the maths functions are glibc's on both (the Windows engine
# compiles glibc's routines), so nothing may differ.
check_batch() {
    local lines=100000
    "$linux/tests/tools/batch_line_generator" --seed 1 --lines "$lines" >lines
    "$wine_run" "$windows/tests/tools/batch_line_generator.exe" --seed 1 --lines "$lines" \
        >lines.windows
    cmp -s lines lines.windows || fail "the Windows generator writes other request lines"
    "$linux/tools/vertlan-eval/vertlan-eval" --batch <lines >answers.linux
    "$wine_run" "$windows/tools/vertlan-eval/vertlan-eval.exe" --batch <lines >answers.windows
    [ "$(wc -l <answers.linux)" = "$lines" ] || fail "Linux answered $(wc -l <answers.linux) lines"
    if ! cmp -s answers.linux answers.windows; then
        LC_ALL=C awk '
            { if ((getline linux < "answers.linux") <= 0) linux = "(no answer)"
              if ((getline windows < "answers.windows") <= 0) windows = "(no answer)"
              if (linux != windows && ++shown <= 10)
                  print "line " NR ": " $0 "\n  linux:   " linux "\n  windows: " windows }
            END { print shown + 0 " answers differ" }' lines >&2
        fail "the Windows answers differ"
    fi
    echo "$lines lines: every answer byte for byte alike"
}

# The maths functions alone, on seeded arguments of every kind and a table of special ones:
# the same bits on both. First the routines this processor picks on each side, then glibc's
# routines without fused multiply-add, which a processor without FMA and AVX2 gets (on Linux
# glibc is told to act so; the Windows build calls that variant by name).
check_maths() {
    "$linux/tests/tools/maths_values" >linux.txt
    "$wine_run" "$windows/tests/tools/maths_values.exe" >windows.txt
    compare_maths linux.txt windows.txt "as this processor picks them"
    GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA,-FMA4 "$linux/tests/tools/maths_values" \
        >linux-sse2.txt
    "$wine_run" "$windows/tests/tools/maths_values.exe" --variant sse2 >windows-sse2.txt
    compare_maths linux-sse2.txt windows-sse2.txt "without fused multiply-add"
}

compare_maths() {
    local count
    count="$(wc -l <"$1")"
    [ "$count" -gt 800000 ] || fail "only $count values from Linux"
    if ! cmp -s "$1" "$2"; then
        diff "$1" "$2" | head -n 20 >&2
        fail "$(diff "$1" "$2" | grep -c '^<') of $count values differ ($3)"
    fi
    echo "maths functions $3: $count values (name, arguments, result), the same bits"
}

# vertlan-eval's command line on both: the same output, messages and exit status, Cyrillic
# arguments included (on Windows they come from the UTF-16 command line).
check_eval() {
    local cases=(
        "sin(x)|--x|1.5"
        "x^2/4|--range|-2:2:0.5"
        "x+ж|--x|1"
        "sin(x|--x|ё"
        "--x|1|--x|Pi|--x|2*x|x*x"
        "--help"
        "--version"
        "--nonsense"
        "1|2"
    )
    local n=0
    for request in "${cases[@]}"; do
        n=$((n + 1))
        IFS='|' read -r -a arguments <<<"$request"
        set +e
        "$linux/tools/vertlan-eval/vertlan-eval" "${arguments[@]}" >"linux-$n.out" \
            2>"linux-$n.err"
        local linux_status=$?
        "$wine_run" "$windows/tools/vertlan-eval/vertlan-eval.exe" "${arguments[@]}" \
            >"windows-$n.out" 2>"windows-$n.err"
        local windows_status=$?
        set -e
        [ "$linux_status" = "$windows_status" ] ||
            fail "eval ${arguments[*]}: exit $windows_status on Windows, $linux_status on Linux"
        cmp -s "linux-$n.out" "windows-$n.out" || fail "eval ${arguments[*]}: other output"
        cmp -s "linux-$n.err" "windows-$n.err" || fail "eval ${arguments[*]}: other messages"
        echo "eval ${arguments[*]}: the same output and messages, exit $linux_status"
    done
}

# vertlan-plot on both: the same picture, pixel for pixel (PPM) and byte for byte (PNG).
check_plot() {
    local cases=(
        "-f sin(x)"
        "--bounds -3:7:-2:30 -f x^2 -d x^2 -f 5*cos(x)/x"
        "--size 800x500 --bounds -1:20:-4:4 -f ln(x) -d tg(x) -f sin(x*x)"
        "--size 333x224 --bounds -100:100:-1:1 -f round(x/10)/10 -d abs(x)/100 -f e^(-x*x)"
        "--size 97x61 --bounds 0:1:0:1 -d x*x*x -f (x"
    )
    local n=0
    for request in "${cases[@]}"; do
        n=$((n + 1))
        read -r -a options <<<"$request"
        for kind in ppm png; do
            set +e
            "$linux/tools/vertlan-plot/vertlan-plot" --out "linux-$n.$kind" "${options[@]}" \
                2>"linux-$n.err"
            local linux_status=$?
            "$wine_run" "$windows/tools/vertlan-plot/vertlan-plot.exe" --out "windows-$n.$kind" \
                "${options[@]}" 2>"windows-$n.err"
            local windows_status=$?
            set -e
            [ "$linux_status" = "$windows_status" ] ||
                fail "plot $n ($request): exit $windows_status on Windows, $linux_status on Linux"
            cmp -s "linux-$n.$kind" "windows-$n.$kind" ||
                fail "plot $n ($request): the $kind files differ"
            cmp -s "linux-$n.err" "windows-$n.err" || fail "plot $n ($request): other messages"
        done
        echo "plot $n ($request): the same PPM and PNG, exit $linux_status"
    done
}

# A console window whose code page is 437 (no Cyrillic) still shows the Russian messages, which
# vertlan-eval writes through the UTF-16 console calls. Wine draws its console on the pseudo
# terminal that `script` gives it, in UTF-8.
check_console() {
    local exe
    exe="$(winepath_of "$windows/tools/vertlan-eval/vertlan-eval.exe")"
    script -qec "'$wine_run' cmd /c 'chcp 437 & $exe sin(1'" typescript >/dev/null ||
        true
    grep -q "Active code page: 437" typescript || fail "the console did not take code page 437"
    grep -q "Не соответсвие скобок" typescript || fail "the message is not shown right"
    grep -q "Ошибка" typescript || fail "«Ошибка» is not shown right"
    echo "console with code page 437: the Russian messages show right"
}

# The path as Wine sees it (drive Z: is the root of the Linux file system).
winepath_of() {
    echo "Z:${1//\//\\}"
}

# Files written through the Windows form of the whole-or-nothing writer: a Cyrillic name, an
# old file replaced, a folder that does not exist (exit 3, nothing left behind).
check_files() {
    local plot="$windows/tools/vertlan-plot/vertlan-plot.exe"
    "$wine_run" "$plot" --out "график.ppm" -f "sin(x)"
    "$linux/tools/vertlan-plot/vertlan-plot" --out linux.ppm -f "sin(x)"
    cmp -s "график.ppm" linux.ppm || fail "the file with a Cyrillic name is not the picture"
    echo old >old.ppm
    "$wine_run" "$plot" --out old.ppm -f "x"
    "$linux/tools/vertlan-plot/vertlan-plot" --out linux-x.ppm -f "x"
    cmp -s old.ppm linux-x.ppm || fail "the old file was not replaced by the picture"
    set +e
    "$wine_run" "$plot" --out "missing/folder.ppm" -f "x" 2>missing.err
    local status=$?
    set -e
    [ "$status" = 3 ] || fail "a missing folder gives exit $status, not 3"
    grep -q "missing" missing.err || fail "the message does not name the path: $(cat missing.err)"
    # In the Linux tool's form, WHAT: REASON, with the system's reason in words (FormatMessageW)
    # where Linux gives strerror's.
    "$linux/tools/vertlan-plot/vertlan-plot" --out "missing/folder.ppm" -f "x" 2>linux.err || true
    local windows_message linux_message
    windows_message="$(tr -d '\r' <missing.err)"
    linux_message="$(cat linux.err)"
    [ "${windows_message%: *}" = "${linux_message%: *}" ] ||
        fail "the message «$windows_message» is not in the form of Linux's «$linux_message»"
    grep -qE ': [[:alpha:]][^:]*$' <<<"$windows_message" && ! grep -q 'error [0-9]' <<<"$windows_message" ||
        fail "the message gives no reason in words: «$windows_message»"
    echo "missing folder: «$windows_message» (Linux: «$linux_message»)"
    local left
    left="$(find . -name '*.tmp' | wc -l)"
    [ "$left" = 0 ] || fail "$left temporary files were left behind"
    echo "files: Cyrillic name, replacement and a missing folder as on Linux"
}

"check_$check"
