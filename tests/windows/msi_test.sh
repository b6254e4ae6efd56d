#!/usr/bin/env bash
# The MSI as a school's administrator deploys it, under Wine in a fresh prefix: a package of the
# same programs with a lower version installed silently, then this one over it (it must replace
# the older one), the files, the shortcut and the entry in Programs and Features where they
# belong, the installed vertlan-eval.exe answering, and a silent uninstall that leaves nothing.
#   msi_test.sh MSI SOURCE_DIR STRIP GLIBC_DIR PROGRAM.exe...
set -euo pipefail
exec </dev/null
msi=$(realpath "$1")
source_dir=$(realpath "$2")
strip=$3
glibc_dir=$4
shift 4
export LC_ALL=C.UTF-8

# shellcheck source=tests/windows/wine_x_session.sh
source "$(dirname "$0")/wine_x_session.sh"
fail() {
    echo "FAIL [msi]: $*" >&2
    exit 1
}

# The older package: the same programs packed as version 0.0.1.
mkdir -p "$work/old"
bash "$source_dir/scripts/pack-windows.sh" "$source_dir" "$work/old" 0.0.1 "$strip" "$glibc_dir" \
    "$@" >/dev/null
old_msi="$work/old/vertlan-0.0.1-windows-x86_64.msi"
[ -f "$old_msi" ] || fail "no older package was made"

start_session 1024x768x24
msiexec() { "$wine" msiexec "$@" >/dev/null 2>&1; }
product_code() { msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'; }
uninstall_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }
# reg_value KEY NAME: the value, empty when there is none. `reg export` writes UTF-16, whatever
# the console's code page, so the Russian names come through.
reg_value() {
    rm -f "$WINEPREFIX/drive_c/key.reg"
    "$wine" reg export "$1" 'C:\key.reg' >/dev/null 2>&1 || return 0
    iconv -f UTF-16LE -t UTF-8 "$WINEPREFIX/drive_c/key.reg" | tr -d '\r' |
        sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p"
}
installed="$WINEPREFIX/drive_c/Program Files/Vertlan"
# The shortcut goes to the Start menu's programs (ProgramMenuFolder); with ALLUSERS=1 Windows
# takes the all-users one, Wine 8 the installing user's.
[ "$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ALLUSERS\t//p')" = 1 ] ||
    fail "the package does not install for all users (ALLUSERS)"
msiinfo export "$msi" Shortcut | tr -d '\r' | grep -q $'^StartMenuShortcut\tProgramMenuFolder\t' ||
    fail "the package has no shortcut in ProgramMenuFolder"
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Вертлан.lnk"
           "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Вертлан.lnk")
shortcut_made() {
    local s
    for s in "${shortcuts[@]}"; do [ -f "$s" ] && return 0; done
    return 1
}

# cp the packages into the prefix, as a share would hold them.
cp "$old_msi" "$WINEPREFIX/drive_c/old.msi"
cp "$msi" "$WINEPREFIX/drive_c/new.msi"
old_code=$(product_code "$old_msi")
new_code=$(product_code "$msi")
version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
[ "$old_code" != "$new_code" ] || fail "both versions have the product code $new_code"

msiexec /i 'C:\old.msi' /qn || fail "msiexec /i old.msi /qn failed"
[ "$(reg_value "$(uninstall_key "$old_code")" DisplayVersion)" = 0.0.1 ] ||
    fail "the older package is not in Programs and Features"

msiexec /i 'C:\new.msi' /qn || fail "msiexec /i new.msi /qn failed"
key=$(uninstall_key "$new_code")
[ "$(reg_value "$key" DisplayVersion)" = "$version" ] ||
    fail "Programs and Features does not show version $version"
[ "$(reg_value "$key" Publisher)" = "The Vertlan developers" ] || fail "no publisher"
[ "$(reg_value "$key" DisplayName)" = "Вертлан" ] ||
    fail "Programs and Features names it «$(reg_value "$key" DisplayName)», not «Вертлан»"
echo "Programs and Features: $(reg_value "$key" DisplayName), $(reg_value "$key" DisplayVersion), $(reg_value "$key" Publisher)"
[ -z "$(reg_value "$(uninstall_key "$old_code")" DisplayVersion)" ] ||
    fail "the older version is still installed beside the new one"
for file in vertlan.exe vertlan-eval.exe vertlan-plot.exe README.txt LICENSE.txt \
    THIRD-PARTY-NOTICES.txt source/vertlan-source.tar.gz source/glibc-2.36/COPYING.LIB; do
    [ -f "$installed/$file" ] || fail "Program Files\\Vertlan\\$file is missing"
done
cmp -s "$installed/vertlan.exe" <(cd "$work" && unzip -p "$(dirname "$msi")"/vertlan-*-windows-x86_64.zip vertlan/vertlan.exe) ||
    fail "the installed vertlan.exe is not the one the zip holds"
shortcut_made || fail "no Start-menu shortcut «Вертлан»"
value=$(cd "$installed" && "$wine" vertlan-eval.exe --x 2 'x^2' | tr -d '\r')
[ "$value" = 4.000000 ] || fail "the installed vertlan-eval.exe answers «$value»"
echo "installed: $(cd "$installed" && find . -type f | wc -l) files in Program Files\\Vertlan, the shortcut, vertlan-eval.exe gives $value"

msiexec /x 'C:\new.msi' /qn || fail "msiexec /x new.msi /qn failed"
[ ! -e "$installed" ] || fail "Program Files\\Vertlan is still there: $(cd "$installed" && find .)"
! shortcut_made || fail "the shortcut is still there"
[ -z "$(reg_value "$key" DisplayVersion)" ] || fail "Programs and Features still lists Vertlan"
echo "msi: silent install, upgrade from 0.0.1 and uninstall passed"
