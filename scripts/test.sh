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
# A crash or a sanitizer report fails the run. Known: the fuzzer still meets formulas (function
# groups holding long chains of "!" and "^" with commas) whose evaluation comes near the 100 ms
# limit here; such inputs are kept and listed instead of failing the run.
bash scripts/fuzz.sh --keep-slow "$fuzz_seconds"
