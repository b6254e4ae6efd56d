#!/usr/bin/env bash
# Installs the build in BUILD_DIR into a staging folder (DESTDIR, prefix /usr) and checks that it
# holds what a desktop and a packager need: the three programs, the desktop entry, the icon in each
# size desktops look up, the AppStream metadata, a man page for each program that man renders
# without a warning, and the copyright and changelog.
#   install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
stage="$build/install-check"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

failures=0
fail() { echo "install check: $*" >&2; failures=$((failures + 1)); }
root="$stage/usr"

for program in vertlan vertlan-eval vertlan-plot; do
    [ -x "$root/bin/$program" ] || fail "no program bin/$program"
    page="$root/share/man/man1/$program.1.gz"
    if [ ! -f "$page" ]; then
        fail "no man page share/man/man1/$program.1.gz"
        continue
    fi
    # As Debian's checks read a page: every groff warning is printed to standard error.
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
        >/dev/null)" || fail "man cannot render $program.1.gz"
    [ -z "$warnings" ] || fail "$program.1.gz: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *$program - " ||
        fail "$program.1.gz does not name $program"
done

entry="$root/share/applications/vertlan.desktop"
if [ -f "$entry" ]; then
    report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop entry: $report"
    [ -z "$report" ] || fail "desktop entry: $report"
else
    fail "no desktop entry share/applications/vertlan.desktop"
fi

for size in 16 32 48 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/vertlan.png"
    if [ ! -f "$icon" ]; then
        fail "no icon share/icons/hicolor/${size}x${size}/apps/vertlan.png"
    elif ! file -b "$icon" | grep -q "^PNG image data, $size x $size,"; then
        fail "icon ${size}x${size} is $(file -b "$icon")"
    fi
done

# The entry for software centres, under the id it names for itself.
metainfo="$(find "$root/share/metainfo" -name '*.metainfo.xml' 2>/dev/null)"
if [ -z "$metainfo" ]; then
    fail "no AppStream metadata in share/metainfo"
elif ! grep -q "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$metainfo"; then
    fail "$(basename "$metainfo") is not named for its id"
fi

for doc in copyright changelog.gz; do
    [ -s "$root/share/doc/vertlan/$doc" ] || fail "no share/doc/vertlan/$doc"
done

[ "$failures" -eq 0 ] || exit 1
echo "install check: $(find "$stage" -type f | wc -l) files in place"
