#!/usr/bin/env bash
# Fails when PROGRAM's --help lists an option that its man page does not name, so that an option
# added to a tool is not left out of its page.
#   man_options_check.sh PROGRAM PAGE.1.gz
set -euo pipefail
program="$1"
page="$2"
options="$("$program" --help | grep -oE '^ +(-[a-zA-Z], )?--?[a-zA-Z][a-zA-Z-]*' |
           sed -E 's/^ +//; s/, /\n/')"
[ -n "$options" ] || { echo "man options check: $program --help lists no option" >&2; exit 1; }
text="$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)"
missing=()
for option in $options; do
    grep -qE -- "(^|[^a-zA-Z-])$option([^a-zA-Z-]|$)" <<<"$text" || missing+=("$option")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "man options check: $(basename "$page") does not name ${missing[*]}" >&2
    exit 1
fi
echo "man options check: $(basename "$page") names all $(wc -w <<<"$options") options"
