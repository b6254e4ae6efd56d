#!/usr/bin/env bash
# Installs what is missing and builds Vertlan for 64-bit Windows with MinGW-w64 (preset windows):
# build/windows/vertlan-VERSION-windows-x86_64.zip, the portable programs with a README, and
# build/windows/vertlan-VERSION-windows-x86_64.msi, the installer for Program Files. Both are the
# same bytes for the same commit. With VERTLAN_SIGN_CERT and VERTLAN_SIGN_KEY (and optionally
# VERTLAN_SIGN_TIMESTAMP, VERTLAN_SIGN_PASSWORD_FILE) the programs and the MSI are signed
# (scripts/pack-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
for package in build/windows/vertlan-"$version"-windows-x86_64.{zip,msi}; do
    echo "wrote $package ($(stat -c %s "$package") bytes)"
done
