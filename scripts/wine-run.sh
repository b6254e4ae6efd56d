#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: wine64 itself (not the wrapper that picks a
# 32- or 64-bit loader), Wine's own messages off, in the prefix WINEPREFIX names. Without one it
# uses build/windows/wine-prefix, which Wine makes on first use (some 10 s).
#   scripts/wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/build/windows/wine-prefix}"
export WINEDEBUG=-all
# No desktop integration, no Mono or Gecko prompts in a new prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
exec /usr/lib/wine/wine64 "$@"
