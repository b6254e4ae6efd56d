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
cmake --build --preset default -j "$jobs" --target vertlan-eval vertlan-plot batch_line_generator

echo "== A fresh Wine prefix"
WINEPREFIX="$(mktemp -d /tmp/vertlan-wine.XXXXXX)"
export WINEPREFIX
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
start=$SECONDS
# A 64-bit Wine has no 32-bit half; the new prefix says so ("syswow64\rundll32.exe"). Its
# processes stay with the server, so what they print goes to a file, not to a pipe.
bash scripts/wine-run.sh wineboot --init </dev/null >"$WINEPREFIX/boot.log" 2>&1
grep -v 'syswow64' "$WINEPREFIX/boot.log" || true
/usr/lib/wine/wineserver -w
echo "booted in $((SECONDS - start)) s"

echo "== Windows tests under Wine"
ctest --preset windows -j "$jobs"
