#!/usr/bin/env bash
# A request line of 300 MB streamed into vertlan-eval --batch, whose address space is held to
# 200 MB (the program and its libraries map some 60 MB of it): the line is answered as the same
# line cut by hand, and the run ends with status 0. However long a line, only what its answer
# needs is kept.
#   batch_long_line_check.sh VERTLAN_EVAL
set -euo pipefail
eval_program="$1"
line_bytes=300000000
limit_kb=200000

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# A request whose text is x and spaces, $1 bytes in all, ended by CR LF, then a short one: the
# session goes on after the long line.
requests() {
    printf 'formula\t2\tx'
    head -c "$(($1 - 1))" /dev/zero | tr '\0' ' '
    printf '\r\nflat\t\t1+2\n'
}

expected="$(requests 1023 | "$eval_program" --batch)"
[[ "$expected" == 2$'\t'0$'\t'* ]] || fail "the line cut by hand is answered '${expected:0:80}'"
answers="$(
    ulimit -v "$limit_kb"
    requests "$line_bytes" | "$eval_program" --batch
    echo "status ${PIPESTATUS[1]}"
)"
[ "$answers" == "$expected"$'\n'"status 0" ] ||
    fail "a line of $line_bytes bytes under ulimit -v $limit_kb is answered '${answers:0:200}'"
echo "a line of $line_bytes bytes under ulimit -v $limit_kb: answered as the line cut by hand"
