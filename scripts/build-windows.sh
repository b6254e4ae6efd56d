#!/usr/bin/env bash
# Installs what is missing and builds Vertlan for 64-bit Windows with MinGW-w64 (preset windows):
# build/windows/vertlan-windows-x86_64.zip holds the programs and a README.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
zip=build/windows/vertlan-windows-x86_64.zip
echo "wrote $zip ($(stat -c %s "$zip") bytes)"
