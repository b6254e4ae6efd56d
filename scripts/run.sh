#!/usr/bin/env bash
# Installs what is missing, builds Vertlan and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vertlan
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: start Vertlan from a desktop session (DISPLAY is not set)." >&2
    exit 1
fi
exec ./build/default/ui/vertlan "$@"
