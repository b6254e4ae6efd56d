#!/usr/bin/env bash
# The arrows among the files of engine/ point one way: fails on any include cycle among them, on
# any link cycle among the engine library's objects, on a file of the fast engine's core that
# includes an accelerator, and on an accelerator (a file or a folder of engine/fast/accelerators/)
# that includes or links against another one.
#   dependency_check.sh SOURCE_DIR OBJECTS
# SOURCE_DIR is the project's; OBJECTS the engine library's, as CMake's TARGET_OBJECTS gives them
# (one argument, separated by ";").
set -euo pipefail
src="$1"
shift
IFS=';' read -ra objects <<<"$*"
set -- "${objects[@]}"
status=0
fail() {
    echo "engine dependencies: $*" >&2
    status=1
}

# Include edges "from to", both paths under engine/.
include_edges=$(cd "$src" && grep -rHo '^#include "engine/[^"]*"' engine \
    --include='*.h' --include='*.cpp' --include='*.c' | sed 's/:#include "/ /; s/"$//')
[ -n "$include_edges" ] || fail "no include found under $src/engine"

# Link edges "from to" between the objects' sources: an object that leaves a symbol undefined
# that another one defines.
declare -A source_of
for object in "$@"; do
    relative="${object##*vertlan_engine.dir/}"
    relative="${relative#./}"
    source_of[$object]="engine/${relative%.o}"
done
link_edges=$(for object in "$@"; do
    nm -P --defined-only "$object" | awk -v f="${source_of[$object]}" '$2 ~ /^[TDBRVW]$/ {print "D", f, $1}'
    nm -P --undefined-only "$object" | awk -v f="${source_of[$object]}" '{print "U", f, $1}'
done | awk '$1 == "D" && !($3 in def) {def[$3] = $2} $1 == "U" {use[NR] = $2 " " $3}
    END {for (k in use) {split(use[k], u, " "); if ((u[2] in def) && def[u[2]] != u[1]) print u[1], def[u[2]]}}' |
    sort -u)
[ "$#" -eq 0 ] || [ -n "$link_edges" ] || fail "no link edge found among $# objects"

# A cycle is what tsort cannot order.
for kind in include link; do
    edges="${kind}_edges"
    if ! loop=$(printf '%s\n' "${!edges}" | tsort 2>&1 >/dev/null); then
        fail "$kind cycle: $(echo "$loop" | grep -v 'input contains a loop' | sed 's/^tsort: //' | tr '\n' ' ')"
    fi
done

# The accelerator a path belongs to, or nothing: the first name under engine/fast/accelerators/.
accelerator_of() {
    case "$1" in
        engine/fast/accelerators/*)
            local rest="${1#engine/fast/accelerators/}"
            rest="${rest%%/*}"
            echo "${rest%%.*}"
            ;;
    esac
}
while read -r from to; do
    [ -n "$from" ] || continue
    a=$(accelerator_of "$from")
    b=$(accelerator_of "$to")
    if [ -n "$a" ] && [ -n "$b" ] && [ "$a" != "$b" ]; then
        fail "accelerator $a reaches into accelerator $b ($from -> $to)"
    fi
    case "$from" in
        engine/fast/core/*)
            case "$to" in
                engine/fast/accelerators*) fail "the core knows an accelerator ($from -> $to)" ;;
            esac
            ;;
    esac
done < <(printf '%s\n%s\n' "$include_edges" "$link_edges")

if [ "$status" = 0 ]; then
    echo "engine dependencies: $(printf '%s\n' "$include_edges" | wc -l) includes and" \
        "$(printf '%s\n' "$link_edges" | wc -l) links, no cycle, no accelerator reaching into another"
fi
exit "$status"
