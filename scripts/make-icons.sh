#!/usr/bin/env bash
# Makes the icon sizes that desktops look up (ui/resources/icons/vertlan-SIZE.png, committed) from
# the program's own icons: 16, 32 and 48 are the images drawn for those sizes in vertlan.ico, 128 is
# vertlan.png scaled down, and 256 is vertlan.png itself. Run it after changing either source.
# Needs ImageMagick (scripts/install-deps.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/../ui/resources"

# No time stamps in the files, so that making them again changes nothing.
write_png() { convert "$1" "${@:3}" -strip -define png:exclude-chunks=date,time "$2"; }

for size in 16 32 48; do
    frame="$(identify -format '%p %w\n' vertlan.ico | awk -v s="$size" '$2 == s { print $1; exit }')"
    [ -n "$frame" ] || { echo "make-icons: vertlan.ico has no ${size}x${size} image" >&2; exit 1; }
    write_png "vertlan.ico[$frame]" "icons/vertlan-$size.png"
done
write_png vertlan.png icons/vertlan-128.png -filter Lanczos -resize 128x128
