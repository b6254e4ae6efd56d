#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each for N seconds (first argument, default
# 60). Fails on any crash, sanitizer report or input slower than 100 ms; the failing input is
# left in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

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
    echo "== $target for $seconds s"
    # -timeout only catches hangs (it counts whole seconds); the targets abort on a slow input.
    if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=5 -max_len=2200 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "${dictionary[@]}" \
        "$scratch" "fuzz/corpus/$target"; then
        echo "$target FAILED; see $findings/" >&2
        status=1
    fi
done
exit "$status"
