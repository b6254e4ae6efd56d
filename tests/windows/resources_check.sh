#!/usr/bin/env bash
# What one Windows program file gives the system besides its code, read back through the Win32
# API under Wine by resource_probe: its manifest, well-formed and asking for what it must; its
# version resource, from the one version in CMakeLists.txt; the program's icon in every size.
#   resources_check.sh EXE RESOURCE_PROBE_EXE VERSION DESCRIPTION
set -euo pipefail
exec </dev/null
export LC_ALL=C.UTF-8
exe=$(realpath "$1")
resource_probe=$(realpath "$2")
version=$3
description=$4
name=$(basename "$exe")
wine_run="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh"

failures=0
fail() { echo "FAILED [$name]: $*" >&2; failures=$((failures + 1)); }
ask() { "$wine_run" "$resource_probe" "$1" "Z:${exe//\//\\}" | tr -d '\r'; }

manifest=$(ask manifest) || fail "no manifest (resource 1 of type 24)"
echo "== manifest"
echo "$manifest"
xmllint --noout - <<<"$manifest" || fail "the manifest is not well-formed XML"
wanted=('level="asInvoker"' '<longPathAware' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}'
        '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' '{1f676c76-80e1-4239-95bb-83d0f6d0da78}'
        '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}')
if [ "$name" = vertlan.exe ]; then
    wanted+=('>PerMonitorV2, PerMonitor</dpiAwareness>' '>true/pm</dpiAware>'
             'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"')
fi
for part in "${wanted[@]}"; do
    grep -qF -- "$part" <<<"$manifest" || fail "the manifest lacks $part"
done

echo "== version resource"
resource=$(ask version) || fail "no version resource"
echo "$resource"
expect() { grep -qxF -- "$1" <<<"$resource" || fail "the version resource lacks «$1»"; }
expect "FixedVersion $version.0"
expect "CompanyName=The Vertlan developers"
expect "FileDescription=$description"
expect "FileVersion=$version"
expect "ProductName=Вертлан"
expect "ProductVersion=$version"
expect "OriginalFilename=$name"
expect "LegalCopyright=Copyright (c) 2026–2027 The Vertlan developers. MIT License."

echo "== icon"
icons=$(ask icons) || fail "no icon"
echo "$icons"
sizes=$(awk '{ print $1 }' <<<"$icons" | sort -n | tr '\n' ' ')
[ "$sizes" = "16 20 24 32 40 48 64 256 " ] || fail "the icon's sizes are $sizes"
grep -qx "256 32 png" <<<"$icons" || fail "the 256-pixel image is not PNG-compressed"

[ "$failures" -eq 0 ] || exit 1
echo "$name: manifest, version resource and icon as they should be"
