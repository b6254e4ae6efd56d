#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${VERTLAN_FUZZ_SECONDS:-60}"
jobs="$(nproc)"

bash scripts/install-deps.sh

echo "== Release build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "== Fuzzing, ${fuzz_seconds} s per target"
# A crash, a sanitizer report or an evaluation slower than 100 ms fails the run.
bash scripts/fuzz.sh "$fuzz_seconds"
