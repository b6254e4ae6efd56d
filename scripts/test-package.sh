#!/usr/bin/env bash
# Builds the Debian package in a Release build folder (cpack -G DEB), fails on any lintian error,
# then installs it with dpkg, runs the installed tools from /usr/bin and removes it again.
#   scripts/test-package.sh [BUILD_DIR]        (default build/release-gcc)
# Installing needs root. The machine is left as it was: when a vertlan package, or a file that the
# package would install, is there already, the install part is skipped with a message, and the
# package is removed again however the run ends. Runs of several work trees on one machine wait
# for each other.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release-gcc}"
jobs="${VERTLAN_JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    { echo "test-package: $build is not a Release build folder" >&2; exit 1; }
cmake --build "$build" -j "$jobs"

# The one version, as CMake's project() sets it.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/vertlan_${version}_$(dpkg --print-architecture).deb"
rm -f "$build"/vertlan_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "test-package: cpack made no $deb" >&2; exit 1; }
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Priority Depends
dpkg-deb --contents "$deb"

echo "== lintian"
report="$(lintian --fail-on error --display-info "$deb")" || { echo "$report"; exit 1; }
echo "$report"
# The programs are built with Debian's hardening flags (CMakeLists.txt): lintian finds none
# missing.
if grep -q ' hardening-' <<<"$report"; then
    echo "test-package: the programs lack hardening" >&2
    exit 1
fi
echo "lintian: no errors, no hardening missing"

if [ "$(id -u)" -ne 0 ]; then
    echo "test-package: SKIPPED installing: dpkg -i needs root" >&2
    exit 0
fi

# dpkg gives up at once while another dpkg or apt-get holds its lock; wait for that one.
with_dpkg() {
    local tries=0 output
    until output="$("$@" 2>&1)"; do
        if ! grep -q "lock" <<<"$output" || [ $((tries += 1)) -gt 60 ]; then
            echo "$output" >&2
            return 1
        fi
        sleep 2
    done
    echo "$output"
}

exec 9>/tmp/vertlan-package-test.lock
flock -w 900 9 || { echo "test-package: another package test holds the lock" >&2; exit 1; }

if dpkg-query -W -f='${Status}\n' vertlan 2>/dev/null | grep -qv "not-installed"; then
    echo "test-package: SKIPPED installing: a vertlan package is on this machine already" \
         "($(dpkg-query -W -f='${Version} ${Status}' vertlan)); it is left alone" >&2
    exit 0
fi
present="$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print substr($6, 2) }' |
           while read -r file; do if [ -e "$file" ] || [ -L "$file" ]; then echo "$file"; fi; done)"
if [ -n "$present" ]; then
    echo "test-package: SKIPPED installing: files the package holds are there already:" $present >&2
    exit 0
fi

scratch="$(mktemp -d)"
remove() {
    with_dpkg dpkg -r vertlan >/dev/null || echo "test-package: dpkg -r vertlan failed" >&2
    if dpkg-query -W -f='${Status}\n' vertlan 2>/dev/null | grep -qv "not-installed"; then
        with_dpkg dpkg -P vertlan >/dev/null || true
    fi
    rm -rf "$scratch"
}
trap remove EXIT

echo "== dpkg -i"
with_dpkg dpkg -i "$deb"
failures=0
fail() { echo "test-package: $*" >&2; failures=$((failures + 1)); }

value="$(/usr/bin/vertlan-eval --x 2 'x^2')" || fail "vertlan-eval exited $?"
[ "$value" = "4.000000" ] || fail "vertlan-eval --x 2 'x^2' printed '$value', not 4.000000"
/usr/bin/vertlan-plot --out "$scratch/plot.png" --size 64x48 -f 'sin(x)' -d 'x^2' ||
    fail "vertlan-plot exited $?"
picture="$(file -b "$scratch/plot.png" 2>&1)"
grep -q "^PNG image data, 64 x 48," <<<"$picture" || fail "vertlan-plot wrote: $picture"
echo "installed: vertlan-eval gave $value; vertlan-plot wrote $picture"

echo "== dpkg -r"
trap - EXIT
remove
if dpkg-query -W -f='${Status}\n' vertlan 2>/dev/null | grep -qv "not-installed"; then
    fail "vertlan is still installed after dpkg -r"
fi
for file in /usr/bin/vertlan /usr/bin/vertlan-eval /usr/bin/vertlan-plot; do
    [ ! -e "$file" ] || fail "$file is still there after dpkg -r"
done
[ "$failures" -eq 0 ] || exit 1
echo "package test passed"
