#!/usr/bin/env bash
# Packs the Windows build into the portable zip and the MSI, the same bytes for the same commit
# (called by the build, cmake/windows-zip.cmake's target windows_packages):
#   pack-windows.sh SOURCE_DIR BUILD_DIR VERSION STRIP GLIBC_DIR PROGRAM.exe...
# makes BUILD_DIR/vertlan-VERSION-windows-x86_64.zip and .msi from BUILD_DIR/package/vertlan/:
# the programs, stripped; README.txt, LICENSE.txt and THIRD-PARTY-NOTICES.txt as Notepad reads
# them; source/ with glibc's maths routines (LGPL 2.1 or later) and the program's own source,
# `git archive` of HEAD, so that nothing untracked ships.
#
# Every time in them is SOURCE_DATE_EPOCH, by default the last commit's: the files' times in the
# zip and the MSI's cabinet, the tarball's, the MSI's summary, and the programs' PE headers (the
# link leaves the time stamp out; strip writes SOURCE_DATE_EPOCH there). The MSI's package code
# is made from the version and the commit.
#
# Signing: with VERTLAN_SIGN_CERT and VERTLAN_SIGN_KEY (PEM or DER files; the key's password, if
# any, in the file VERTLAN_SIGN_PASSWORD_FILE), the programs and the MSI are signed with
# osslsigncode, and time-stamped by the RFC 3161 server VERTLAN_SIGN_TIMESTAMP if one is given.
# A signed package differs from build to build by its signing time.
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
version=$3
strip=$4
glibc_dir=$5
shift 5
stage="$build_dir/package"
name="vertlan-$version-windows-x86_64"
zip="$build_dir/$name.zip"
msi="$build_dir/$name.msi"
text_file_script="$source_dir/cmake/windows-readme.cmake"
commit=$(git -C "$source_dir" rev-parse HEAD)
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}"
export TZ=UTC LC_ALL=C

sign() {
    [ -n "${VERTLAN_SIGN_CERT:-}" ] && [ -n "${VERTLAN_SIGN_KEY:-}" ] || return 0
    local file=$1 options=(-certs "$VERTLAN_SIGN_CERT" -key "$VERTLAN_SIGN_KEY" -n "Вертлан" -h sha256)
    [ -z "${VERTLAN_SIGN_PASSWORD_FILE:-}" ] || options+=(-readpass "$VERTLAN_SIGN_PASSWORD_FILE")
    [ -z "${VERTLAN_SIGN_TIMESTAMP:-}" ] || options+=(-ts "$VERTLAN_SIGN_TIMESTAMP")
    osslsigncode sign "${options[@]}" -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
}
if [ -n "${VERTLAN_SIGN_CERT:-}" ] && [ -n "${VERTLAN_SIGN_KEY:-}" ]; then
    echo "pack-windows: signing with $VERTLAN_SIGN_CERT, ${VERTLAN_SIGN_TIMESTAMP:+time-stamped by $VERTLAN_SIGN_TIMESTAMP}${VERTLAN_SIGN_TIMESTAMP:-without a time stamp (VERTLAN_SIGN_TIMESTAMP is not set)}"
else
    echo "pack-windows: unsigned (VERTLAN_SIGN_CERT and VERTLAN_SIGN_KEY are not set)"
fi

# The programs are built from the work tree, the source that ships is HEAD's: with changes not
# committed the two differ, which a package for others must not. Said, not refused, as a
# developer's build of changes under test is no release.
if ! git -C "$source_dir" diff --quiet HEAD --; then
    echo "pack-windows: warning: the work tree has changes not committed; the source in the packages is HEAD's, not what the programs were built from"
fi

rm -rf "$stage" "$zip" "$msi"
mkdir -p "$stage/vertlan/source"
for program in "$@"; do
    cp "$program" "$stage/vertlan/"
    "$strip" "$stage/vertlan/$(basename "$program")"
    sign "$stage/vertlan/$(basename "$program")"
done
for text in "docs/windows-readme.txt README.txt" "LICENSE LICENSE.txt" \
    "packaging/copyright THIRD-PARTY-NOTICES.txt"; do
    cmake "-DIN=$source_dir/${text% *}" "-DOUT=$stage/vertlan/${text#* }" -P "$text_file_script"
done
cp -R "$glibc_dir" "$stage/vertlan/source/"
git -C "$source_dir" archive --format=tar --prefix="vertlan-$version/" HEAD |
    gzip -9n >"$stage/vertlan/source/vertlan-source.tar.gz"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The zip: entries in name order, no owners or extra times (-X), the DOS times in UTC.
(cd "$stage" && find vertlan -type f | sort | zip -X -D -9 -q "$zip" -@)

# The MSI. wixl reads its sources relative to the .wxs files, which therefore lie in the stage's
# parent; it writes the current time into the summary, so it runs with the clock at the epoch.
msi_work="$build_dir/msi"
rm -rf "$msi_work"
mkdir -p "$msi_work"
cp "$source_dir/packaging/windows/vertlan.wxs" "$msi_work/"
cp "$source_dir/ui/resources/vertlan.ico" "$msi_work/"
(cd "$stage" && find vertlan -type f | sort |
    wixl-heat --prefix vertlan/ --component-group CG.files --directory-ref INSTALLDIR \
        --var var.StageDir -x vertlan/vertlan.exe |
    sed 's/Guid="\*"/Guid="*" Win64="yes"/' |
    # wixl-heat's folder ids depend on where the stage lies; numbered in order instead, they
    # and the component codes made from them are the same in every build folder.
    awk '{ while (match($0, /Directory Id="dir[0-9A-F]+"/)) {
               $0 = substr($0, 1, RSTART - 1) "Directory Id=\"folder" (++n) "\"" \
                    substr($0, RSTART + RLENGTH) } print }') >"$msi_work/files.wxs"
# Name-based UUIDs (version 5, from SHA-1): one product code per version, one package code per
# version and commit.
uuid() {
    local h
    h=$(printf 'Vertlan\n%s' "$1" | sha1sum)
    printf '%s-%s-5%s-%x%s-%s' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(((0x${h:16:1} & 3) | 8)) \
        "${h:17:3}" "${h:20:12}" | tr a-f A-F
}
product_code=$(uuid "Vertlan product $version")
package_code=$(uuid "Vertlan package $version $commit")
clock="$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')"
(cd "$msi_work" && faketime -f "$clock" wixl -a x64 -D "Version=$version" \
    -D "ProductCode=$product_code" -D StageDir=../package/vertlan -D Icon=vertlan.ico \
    -o "$msi" vertlan.wxs files.wxs 2> >(grep -v 'unimplemented' >&2))
faketime -f "$clock" msibuild "$msi" -s "Vertlan $version" "The Vertlan developers" "x64;1049" \
    "{$package_code}"
# wixl writes table texts in ASCII only (0.101 drops every other character): with the database's
# code page set to 1251 msibuild puts the Russian names in, which Programs and Features and the
# Start menu show. The folder in Program Files stays Vertlan, easier to type in a script.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$msi_work/_ForceCodepage.idt"
faketime -f "$clock" msibuild "$msi" -i "$msi_work/_ForceCodepage.idt"
faketime -f "$clock" msibuild "$msi" \
    -q "UPDATE \`Property\` SET \`Value\`='Вертлан' WHERE \`Property\`='ProductName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\`='VERTLAN|Вертлан', \`Description\`='Вертлан: графики функций' WHERE \`Shortcut\`='StartMenuShortcut'"
sign "$msi"
echo "pack-windows: $(basename "$zip") $(stat -c %s "$zip") bytes, $(basename "$msi") $(stat -c %s "$msi") bytes"
