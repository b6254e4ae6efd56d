#!/usr/bin/env bash
# Installs the Debian packages Vertlan needs to build, run and test, only those missing.
#   scripts/install-deps.sh             the Linux build
#   scripts/install-deps.sh --windows   the Windows cross build and Wine, for its tests
set -euo pipefail

packages=(
    build-essential cmake ninja-build git
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2
    # Qt's own texts in Russian (the save dialog's); xclip reads the clipboard in the X tests.
    qt6-translations-l10n xclip
    libmuparser-dev libstb-dev
    lintian desktop-file-utils appstream dpkg-dev file man-db
    # scripts/make-icons.sh makes the Windows icon with icotool.
    icoutils
    # The locale test makes ru_RU.UTF-8 and de_DE.UTF-8 from its sources with localedef.
    locales
    clang libclang-rt-14-dev
    xvfb xdotool x11-utils imagemagick valgrind libx11-dev libxcb1-dev
)
if [ "${1:-}" = "--windows" ]; then
    # Kept apart: Wine and the cross compiler are large, and the Linux build needs neither.
    packages=(
        cmake ninja-build googletest libstb-dev
        g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
        wine64
        # glibc's sources, whose maths routines the Windows engine compiles (the same answers
        # as the Linux build's libm).
        glibc-source
        # The real program's test: Wine's own MS Sans Serif, an X server to show it in, input,
        # screenshots, and the ru_RU.UTF-8 locale (code page 1251) made with localedef.
        fonts-wine xvfb xdotool imagemagick locales
        # The Windows release: the manifest's check (xmllint), the zip and its check, the MSI
        # (wixl, msitools, faketime for its summary's time), the signatures (osslsigncode, and
        # openssl for the test's throwaway certificate).
        libxml2-utils zip unzip wixl msitools faketime osslsigncode openssl
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
