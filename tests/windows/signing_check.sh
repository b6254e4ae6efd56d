#!/usr/bin/env bash
# Signing, ready for a real certificate: the programs and the MSI packed with a throwaway
# self-made code-signing certificate (VERTLAN_SIGN_CERT, VERTLAN_SIGN_KEY), each signature then
# verified by osslsigncode against that certificate; and without one the packing says in one
# line that it is unsigned.
#   signing_check.sh SOURCE_DIR WORK STRIP GLIBC_DIR PROGRAM.exe...
set -euo pipefail
exec </dev/null
source_dir=$(realpath "$1")
work=$2
strip=$3
glibc_dir=$4
shift 4
rm -rf "$work"
mkdir -p "$work/keys" "$work/signed"

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Vertlan test signer" \
    -addext "extendedKeyUsage=codeSigning" -keyout "$work/keys/key.pem" \
    -out "$work/keys/cert.pem" 2>/dev/null
said=$(VERTLAN_SIGN_CERT="$work/keys/cert.pem" VERTLAN_SIGN_KEY="$work/keys/key.pem" \
    bash "$source_dir/scripts/pack-windows.sh" "$source_dir" "$work/signed" 0.0.1 "$strip" \
    "$glibc_dir" "$@")
echo "$said"
grep -q "^pack-windows: signing with" <<<"$said" || { echo "FAILED: it did not sign" >&2; exit 1; }

failures=0
for file in "$work"/signed/package/vertlan/*.exe "$work"/signed/vertlan-0.0.1-windows-x86_64.msi; do
    if report=$(osslsigncode verify -CAfile "$work/keys/cert.pem" -in "$file" 2>&1) &&
        grep -q "Signature verification: ok" <<<"$report"; then
        echo "$(basename "$file"): $(grep -m1 'Subject:' <<<"$report" | sed 's/^[[:space:]]*//'), signature verification: ok"
    else
        echo "FAILED: $(basename "$file"): $report" >&2
        failures=$((failures + 1))
    fi
done
# The zip holds the signed programs.
unzip -p "$work"/signed/vertlan-0.0.1-windows-x86_64.zip vertlan/vertlan.exe |
    cmp -s - "$work/signed/package/vertlan/vertlan.exe" ||
    { echo "FAILED: the zip's vertlan.exe is not the signed one" >&2; failures=$((failures + 1)); }

unsigned=$(bash "$source_dir/scripts/pack-windows.sh" "$source_dir" "$work/signed" 0.0.1 "$strip" \
    "$glibc_dir" "$@" | grep -c '^pack-windows: unsigned' || true)
[ "$unsigned" = 1 ] || { echo "FAILED: an unsigned packing does not say so in one line" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "signed and verified with a throwaway certificate"
