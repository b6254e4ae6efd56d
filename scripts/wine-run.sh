#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: wine64 itself (not the wrapper that picks a
# 32- or 64-bit loader), Wine's own messages off, in the prefix WINEPREFIX names. Without one it
# uses build/windows/wine-prefix, made on first use (some 10 s).
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEDEBUG=-all
# No desktop integration, no Mono or Gecko prompts in a new prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$here/build/windows/wine-prefix"
    # CTest starts several tests at once. Left to Wine, each of the first ones would begin to
    # make the prefix and run in one half made; so the first to come makes it whole, under a
    # lock, while the others wait. Its processes stay with the Wine server until they exit, so
    # what they print goes to a file, not to the caller's pipe.
    if [ ! -e "$WINEPREFIX.made" ]; then
        (
            flock 9
            if [ ! -e "$WINEPREFIX.made" ]; then
                rm -rf "$WINEPREFIX"
                /usr/lib/wine/wine64 wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1
                /usr/lib/wine/wineserver -w
                touch "$WINEPREFIX.made"
            fi
        ) 9>"$WINEPREFIX.lock"
    fi
fi
exec /usr/lib/wine/wine64 "$@"
