#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the release build, the same tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, the Release build as a packager runs it
# with GCC and with clang, the Debian package of the first, and each fuzz target for a minute
# (half the cores at once: 2 minutes for the 8 targets on 15 cores, 8 on 2).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzz_seconds="${VERTLAN_FUZZ_SECONDS:-60}"
jobs="${VERTLAN_JOBS:-$(nproc)}"
# Each part's heading says when it began, so that a CI log shows what each part takes.
part() { echo "== $1 (at ${SECONDS} s)"; }

bash scripts/install-deps.sh

part "Release build and tests"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

part "Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

# A packager's command, without the presets: the default generator and Release flags (-O3), so
# VERTLAN_WERROR is off and GCC 12's false -Wrestrict reports at -O3 stay warnings. clang reports
# none of them, so its build still fails on any warning.
part "Release build as packagers run it, GCC"
cmake -S . -B build/release-gcc -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build/release-gcc -j "$jobs"
ctest --test-dir build/release-gcc -j "$jobs" --output-on-failure --no-tests=error

# The Debian package of that build, checked by lintian, then installed, run and removed (as root,
# which CI is; otherwise the install part is skipped).
part "Debian package"
bash scripts/test-package.sh build/release-gcc

part "Release build as packagers run it, clang"
cmake -S . -B build/release-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DVERTLAN_WERROR=ON >/dev/null
cmake --build build/release-clang -j "$jobs"
ctest --test-dir build/release-clang -j "$jobs" --output-on-failure --no-tests=error

part "Fuzzing, ${fuzz_seconds} s per target"
# A crash, a sanitizer report or a stage slower than 100 ms fails the run.
bash scripts/fuzz.sh "$fuzz_seconds"
part "Done"
