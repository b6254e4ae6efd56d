#!/usr/bin/env bash
# Every part of another project that the Windows programs contain has its notice: the parts are
# read off the link itself, not listed by hand. For each program the linker's map names the
# archives and objects that went in; for each object of the build, ninja's record of its
# compilation names the files it was compiled from. Each archive or object from outside the
# build, and each compiled file from outside the source tree, must match a "Files:" pattern of
# packaging/copyright (a pattern matches a path that ends in it), and the zip's
# THIRD-PARTY-NOTICES.txt must be that file, as Notepad reads it (UTF-8 with BOM, CR LF).
#   notices_check.sh SOURCE_DIR BUILD_DIR ZIP MAP...
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
zip=$(realpath "$3")
shift 3
copyright="$source_dir/packaging/copyright"

failures=0
fail() { echo "notices check: $*" >&2; failures=$((failures + 1)); }

# The Files: patterns, continuation lines included.
mapfile -t patterns < <(awk '
    /^Files:/ { files = 1; sub(/^Files:/, ""); print; next }
    files && /^ / { print; next }
    { files = 0 }' "$copyright" | tr ' ' '\n' | sed '/^$/d')
[ ${#patterns[@]} -gt 1 ] || fail "packaging/copyright names no parts"

covered() {
    local pattern
    for pattern in "${patterns[@]}"; do
        [ "$pattern" = "*" ] && continue  # the project's own stanza
        # shellcheck disable=SC2053  # the pattern is a glob
        [[ "/$1" == */$pattern ]] && return 0
    done
    return 1
}

# Each object file of the build with the files it was compiled from.
deps="$(mktemp)"
ninja -C "$build_dir" -t deps >"$deps"

# What one map says went into its program: "archive(member)" for each archive member used, and
# the objects loaded whole.
linked() {
    awk '
        /^Archive member included/ { members = 1; next }
        members && /^(Discarded input|Allocating common|Memory Configuration)/ { members = 0 }
        members && /^[^ ]/ { print $1 }
        /^LOAD / && $2 ~ /\.(o|obj)$/ { print $2 }' "$1" | sort -u
}

declare -A seen_parts=()
compiled="$(mktemp)"
trap 'rm -f "$deps" "$compiled"' EXIT
for map in "$@"; do
    program=$(basename "$map" .map)
    [ -s "$map" ] || { fail "$program: no link map $map"; continue; }
    : >"$compiled"
    declare -A folders=() checked=()
    while read -r input; do
        archive=${input%%(*}
        member=""
        [ "$archive" != "$input" ] && member=${input#*(} && member=${member%)}
        path=$(cd "$build_dir" && realpath -m "$archive")
        if [[ "$path" != "$build_dir"/* ]]; then
            [ -z "${checked[$path]:-}" ] || continue
            checked[$path]=1
            covered "$path" || fail "$program: $path has no notice in packaging/copyright"
            seen_parts[$(basename "$path")]=1
            continue
        fi
        # The build's own object: the files it was compiled from. An archive's member is looked
        # for under its library's folder first, then anywhere (an object library's member).
        name=${member:-$(basename "$path")}
        library=$(basename "$archive" .a)
        objects=""
        [ -n "$member" ] || objects=$(awk -v object="$archive:" '$1 == object { print substr($1, 1, length($1) - 1) }' "$deps")
        [ -n "$objects" ] || [ -z "$member" ] || objects=$(awk -v name="/$name:" -v dir="/${library#lib}.dir/" '
            /^[^ ].*: #deps/ && index($1, name) && index($1, dir) { print substr($1, 1, length($1) - 1) }' "$deps")
        [ -n "$objects" ] || [ -z "$member" ] || objects=$(awk -v name="/$name:" '
            /^[^ ].*: #deps/ && index($1, name) { print substr($1, 1, length($1) - 1) }' "$deps")
        # The compiled resource script has no record; it holds only the project's own files.
        [[ -n "$objects" || "$name" == *.res ]] || fail "$program: no compilation record for $input"
        for object in $objects; do
            awk -v object="$object:" '/^[^ ]/ { on = ($1 == object); next } on && NF { print $1 }' \
                "$deps" >>"$compiled"
        done
    done < <(linked "$map")
    while read -r file; do
        case "$file" in
            # The project's own files, and those the build generates from them.
            "$source_dir"/build/*) ;;
            "$source_dir"/*) continue ;;
        esac
        case "$file" in
            "$build_dir"/generated/*) continue ;;
            # The compiler's and the runtime's own headers belong to their libraries, named for
            # their archives.
            /usr/lib/gcc/x86_64-w64-mingw32/* | /usr/share/mingw-w64/* | /usr/x86_64-w64-mingw32/*)
                continue ;;
        esac
        if covered "$file"; then
            folders[${file%/*}]=1
        else
            fail "$program: it is compiled from $file, which has no notice in packaging/copyright"
        fi
    done < <(sort -u "$compiled")
    echo "$program: compiled from files in ${!folders[*]}"
done
echo "linked from outside the build:" $(printf '%s\n' "${!seen_parts[@]}" | sort)

# The zip's notices: the copyright file itself.
unpacked="$(mktemp -d)"
trap 'rm -rf "$deps" "$compiled" "$unpacked"' EXIT
(cd "$unpacked" && cmake -E tar xf "$zip")
notices="$unpacked/vertlan/THIRD-PARTY-NOTICES.txt"
if [ ! -f "$notices" ]; then
    fail "the zip has no vertlan/THIRD-PARTY-NOTICES.txt"
else
    [ "$(head -c 3 "$notices" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "THIRD-PARTY-NOTICES.txt does not begin with a UTF-8 byte order mark"
    lf_only=$(tail -c +4 "$notices" | tr -d '\r' | wc -l)
    crlf=$(grep -c $'\r$' "$notices" || true)
    [ "$lf_only" -eq "$crlf" ] || fail "THIRD-PARTY-NOTICES.txt has line ends without CR"
    tail -c +4 "$notices" | tr -d '\r' | cmp -s - "$copyright" ||
        fail "THIRD-PARTY-NOTICES.txt is not packaging/copyright"
fi
[ -f "$unpacked/vertlan/LICENSE.txt" ] || fail "the zip has no vertlan/LICENSE.txt"

[ "$failures" -eq 0 ] || exit 1
echo "every linked part has its notice"
