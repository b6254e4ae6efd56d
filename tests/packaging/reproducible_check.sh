#!/usr/bin/env bash
# Two builds of the same commit give the same bytes: the Windows zip and MSI of BUILD_DIR against
# those of a second build, configured like it in a folder of its own.
#   reproducible_check.sh SOURCE_DIR BUILD_DIR SECOND_BUILD_DIR
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
second=$3
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }

rm -rf "$second"
cmake -S "$source_dir" -B "$second" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$(cache CMAKE_TOOLCHAIN_FILE)" \
    -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" \
    -DCMAKE_CXX_FLAGS_RELEASE="$(cache CMAKE_CXX_FLAGS_RELEASE)" \
    -DVERTLAN_GUI=OFF -DVERTLAN_BENCH=OFF -DVERTLAN_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$second" -j "$(nproc)" --target windows_packages >/dev/null

failures=0
for first in "$build_dir"/vertlan-*-windows-x86_64.zip "$build_dir"/vertlan-*-windows-x86_64.msi; do
    other="$second/$(basename "$first")"
    if cmp "$first" "$other"; then
        echo "$(basename "$first"): the same $(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)…"
    else
        echo "$(basename "$first") differs between $build_dir and $second" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || exit 1
rm -rf "$second"
