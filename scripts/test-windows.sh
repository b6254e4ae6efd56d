#!/usr/bin/env bash
# Installs what is missing, builds Vertlan for Windows and runs every Windows test under Wine:
# the unit tests of the engine, the plot and the tools, the Windows tools against the Linux ones
# (built here too), and the zip. The tests share a fresh Wine prefix made for this run and
# removed after it.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

bash scripts/install-deps.sh
bash scripts/build-windows.sh

echo "== The Linux tools to compare with"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target vertlan-eval vertlan-plot batch_line_generator \
    maths_values

echo "== A fresh Wine prefix"
WINEPREFIX="$(mktemp -d /tmp/vertlan-wine.XXXXXX)"
export WINEPREFIX
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
start=$SECONDS
# One Wine server and one Wine session (services, devices) for the whole run, started here: left
# to the tests, the first of those that CTest starts at once would start the server and the
# session while the others connect, each test's start could meet the server as it quits after
# the last one, and the session's processes would hold the pipes of the test that began them.
# The server stays (-p) until cleanup ends it.
/usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
# A 64-bit Wine has no 32-bit half; the new prefix says so ("syswow64\rundll32.exe"). Its
# processes stay with the server, so what they print goes to a file, not to a pipe.
bash scripts/wine-run.sh wineboot --init </dev/null >"$WINEPREFIX/boot.log" 2>&1
grep -v 'syswow64' "$WINEPREFIX/boot.log" || true
echo "booted in $((SECONDS - start)) s"

echo "== Windows tests under Wine"
ctest --preset windows -j "$jobs"
