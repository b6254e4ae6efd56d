#!/usr/bin/env bash
# Makes the program's icons from its two sources: the images drawn for 16, 32 and 48 pixels
# (ui/resources/icons/vertlan-16.png, -32, -48) and the large picture ui/resources/vertlan.png
# (256 pixels). Writes, all committed:
#   ui/resources/vertlan.ico          for Windows: the drawn 16, 32 and 48; 20, 24, 40 and 64
#                                     scaled down from vertlan.png; and vertlan.png itself at 256,
#                                     PNG-compressed, for Explorer's large views
#   ui/resources/icons/vertlan-128.png for desktops (vertlan.png serves 256, the drawn ones the
#                                     small sizes)
# Run it after changing a source. Needs ImageMagick and icoutils (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/../ui/resources"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# No time stamps in the files, so that making them again changes nothing; the icon's images in
# 8-bit RGBA, as the icon format wants them.
write_png() { convert "$1" "${@:3}" -strip -define png:exclude-chunks=date,time "$2"; }

images=()
for size in 16 20 24 32 40 48 64; do
    if [ -f "icons/vertlan-$size.png" ]; then
        write_png "icons/vertlan-$size.png" "PNG32:$work/$size.png"
    else
        write_png vertlan.png "PNG32:$work/$size.png" -filter Lanczos -resize "${size}x$size"
    fi
    images+=("$work/$size.png")
done
write_png vertlan.png "PNG32:$work/256.png"
icotool --create --output=vertlan.ico "${images[@]}" --raw="$work/256.png"
write_png vertlan.png icons/vertlan-128.png -filter Lanczos -resize 128x128
