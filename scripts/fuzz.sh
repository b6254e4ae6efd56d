#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each for SECONDS (default 60), several at
# once (half the cores, at most as many as there are targets). Each starts from the kept corpus
# (fuzz/corpus/<target>/) and every input ever found (fuzz/found/<target>/), so a run first
# replays them all; new inputs go to build/fuzz/corpus/<target>/. Fails on any crash, sanitizer
# report, broken property (an engine difference among them) or slow input (processor time: 100 ms
# for the formula entry and most targets, more where a target says so); the failing input is
# left in build/fuzz/findings/<target>/. Each target's -max_len is its real maximum
# (fuzz/targets.txt). At the end a table gives each target's executions, coverage and corpus.
#   scripts/fuzz.sh [--keep-slow] [SECONDS] [TARGET...]
#   scripts/fuzz.sh --merge [TARGET...]
# With --keep-slow a slow input does not end the run: every one met is kept in
# build/fuzz/slow/<target>/ and listed at the end, and only crashes and sanitizer reports fail.
# Inputs that a target only notes as slow (the engine run again with speed layers switched off,
# for the comparison) go to build/fuzz/noted/.
# --merge minimises the kept corpus together with what the runs found (libFuzzer's -merge=1):
# fuzz/corpus/<target>/ then holds the smallest set of inputs that reaches all their coverage.
# Commit it after a longer run. A crash or slow input, once fixed, goes to fuzz/found/<target>/,
# where the tests replay it ever after (the fuzz_replay_* tests).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=run
keep_slow=0
case "${1:-}" in
    --keep-slow) keep_slow=1; shift ;;
    --merge) mode=merge; shift ;;
esac
seconds=60
if [ "$mode" = run ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
declare -A max_len
all_targets=()
while read -r name length; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    all_targets+=("$name")
    max_len[$name]=$length
done <fuzz/targets.txt
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
    [ -n "${max_len[$target]:-}" ] || { echo "unknown fuzz target $target" >&2; exit 2; }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if [ "$mode" = merge ]; then
    for target in "${targets[@]}"; do
        kept="fuzz/corpus/$target"
        merged="build/fuzz/merged/$target"
        rm -rf "$merged"
        mkdir -p "$merged" "$kept" "build/fuzz/corpus/$target"
        "build/fuzz/fuzz/$target" -merge=1 -max_len="${max_len[$target]}" -timeout=30 \
            -rss_limit_mb=2048 "$merged" "$kept" "build/fuzz/corpus/$target" \
            >"build/fuzz/merged/$target.log" 2>&1 ||
            { echo "$target: merge failed, see build/fuzz/merged/$target.log" >&2; exit 1; }
        before=$(find "$kept" -type f | wc -l)
        rm -rf "$kept"
        mv "$merged" "$kept"
        echo "$target: $before kept inputs and the new ones merged into $(find "$kept" -type f | wc -l)"
    done
    exit 0
fi

# Half the cores, so that the machine stays usable and each target has a core to itself.
parallel=$(( $(nproc) / 2 ))
[ "$parallel" -ge 1 ] || parallel=1
[ "$parallel" -le ${#targets[@]} ] || parallel=${#targets[@]}
mkdir -p build/fuzz/logs
rm -rf build/fuzz/slow build/fuzz/noted

run_target() {
    local target=$1 findings="build/fuzz/findings/$1" scratch="build/fuzz/corpus/$1"
    local dictionary=() found=()
    mkdir -p "$findings" "$scratch" "build/fuzz/noted/$target"
    if [ -f "fuzz/${target#fuzz_}.dict" ]; then dictionary=(-dict="fuzz/${target#fuzz_}.dict"); fi
    if [ -d "fuzz/found/$target" ]; then found=("fuzz/found/$target"); fi
    export VERTLAN_FUZZ_NOTED="$PWD/build/fuzz/noted/$target"
    if [ "$keep_slow" = 1 ]; then
        mkdir -p "build/fuzz/slow/$target"
        export VERTLAN_FUZZ_KEEP_SLOW="$PWD/build/fuzz/slow/$target"
    fi
    # -timeout only catches hangs (it counts whole seconds); the targets watch for slow inputs.
    # -len_control=0 tries every length up to -max_len from the start: libFuzzer would otherwise
    # lift its limit slowly, and a slow target would hardly get past 1 KB in a run.
    "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -len_control=0 \
        -max_len="${max_len[$target]}" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "${dictionary[@]}" "$scratch" "fuzz/corpus/$target" \
        "${found[@]}" >"build/fuzz/logs/$target.log" 2>&1
}

echo "== ${#targets[@]} targets for $seconds s each, $parallel at a time"
status=0
declare -A pids
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    run_target "$target" &
    pids[$target]=$!
done
for target in "${targets[@]}"; do
    if ! wait "${pids[$target]}"; then
        echo "$target FAILED; see build/fuzz/findings/$target/ and build/fuzz/logs/$target.log" >&2
        tail -n 30 "build/fuzz/logs/$target.log" >&2
        status=1
    fi
done

printf '%-24s %12s %8s %8s %8s\n' target executions coverage features corpus
for target in "${targets[@]}"; do
    log="build/fuzz/logs/$target.log"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true)
    cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
    ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
    corpus=$(grep -o 'corp: [0-9]*' <<<"$last" | grep -o '[0-9]*$' || true)
    printf '%-24s %12s %8s %8s %8s\n' "$target" "${execs:--}" "${cov:--}" "${ft:--}" "${corpus:--}"
done

# Files in a folder that may not exist (a strict run makes no build/fuzz/slow/).
count_files() {
    if [ -d "$1" ]; then find "$1" -type f | wc -l; else echo 0; fi
}
kept=$(count_files build/fuzz/slow)
if [ "$kept" -gt 0 ]; then
    echo "WARNING: $kept slow input(s) kept in build/fuzz/slow/:" >&2
    find build/fuzz/slow -type f | sed 's/^/    /' >&2
fi
noted=$(count_files build/fuzz/noted)
if [ "$noted" -gt 0 ]; then
    echo "NOTE: $noted input(s) took longer than 100 ms with a speed layer off; kept in build/fuzz/noted/" >&2
fi
exit "$status"
