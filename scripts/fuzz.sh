#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each for N seconds (default 60). Fails on
# any crash, sanitizer report or input slower (in processor time) than 100 ms at the engine's
# entry or 1 s in a raw stage (the flat evaluation, the bracket reduction); the failing input is
# left in build/fuzz/findings/<target>/.
#   scripts/fuzz.sh [--keep-slow] [SECONDS]
# With --keep-slow a slow input does not end the run: every one met is kept in
# build/fuzz/slow/<target>/ and listed at the end, and only crashes and sanitizer reports fail.
# Inputs that a target only notes as slow (the engine run again with a speed layer switched off,
# for the comparison) go to build/fuzz/noted/.
set -euo pipefail
cd "$(dirname "$0")/.."

keep_slow=0
if [ "${1:-}" = "--keep-slow" ]; then
    keep_slow=1
    shift
fi
seconds="${1:-60}"
targets=(fuzz_evaluate_formula fuzz_batch_protocol)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
    findings="build/fuzz/findings/$target"
    # New inputs go to a scratch corpus; the committed seeds stay as they are.
    scratch="build/fuzz/corpus/$target"
    mkdir -p "$findings" "$scratch"
    dictionary=()
    if [ -f "fuzz/${target#fuzz_}.dict" ]; then dictionary=(-dict="fuzz/${target#fuzz_}.dict"); fi
    slow="build/fuzz/slow/$target"
    noted="build/fuzz/noted/$target"
    rm -rf "$slow" "$noted"
    mkdir -p "$noted"
    export VERTLAN_FUZZ_NOTED="$PWD/$noted"
    if [ "$keep_slow" = 1 ]; then
        mkdir -p "$slow"
        export VERTLAN_FUZZ_KEEP_SLOW="$PWD/$slow"
    fi
    echo "== $target for $seconds s"
    # -timeout only catches hangs (it counts whole seconds); the targets watch for slow inputs.
    if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -max_len=2200 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "${dictionary[@]}" \
        "$scratch" "fuzz/corpus/$target"; then
        echo "$target FAILED; see $findings/" >&2
        status=1
    fi
done
# Files in a folder that may not exist (a strict run makes no build/fuzz/slow/).
count_files() {
    if [ -d "$1" ]; then find "$1" -type f | wc -l; else echo 0; fi
}
kept=$(count_files build/fuzz/slow)
if [ "$kept" -gt 0 ]; then
    echo "WARNING: $kept input(s) took longer than their limit; kept in build/fuzz/slow/:" >&2
    find build/fuzz/slow -type f | sed 's/^/    /' >&2
fi
noted=$(count_files build/fuzz/noted)
if [ "$noted" -gt 0 ]; then
    echo "NOTE: $noted input(s) took longer than 100 ms with a speed layer off; kept in build/fuzz/noted/" >&2
fi
exit "$status"
