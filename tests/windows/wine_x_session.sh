# Sourced by the tests that run a Windows program under Wine in a private X server: a work folder,
# a fresh Wine prefix in it and an Xvfb, all removed again however the test ends. The test
# defines fail MESSAGE before it calls start_session.
#   start_session SCREEN [NAME VALUE]...   Xvfb with a screen of SCREEN (such as 1280x1024x24),
#                                          then the prefix, booted, with each DWORD value NAME
#                                          (a registry path and value name, "KEY|VALUE") set
# Afterwards: DISPLAY, WINEPREFIX, boot_ms (the prefix's boot in milliseconds); the test may set
# program_pid, which the clean-up ends.
wine=${WINE64:-/usr/lib/wine/wine64}
wineserver=${WINESERVER:-/usr/lib/wine/wineserver}
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    set +e
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

start_session() {
    local screen=$1
    shift
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"

    local boot_start
    boot_start=$(date +%s%N)
    # On a loaded machine a fresh prefix's first boot now and then fails (seen once in a CI run
    # with the other Wine tests starting beside it): its own server is ended, the half-made
    # prefix removed, and it is booted again from nothing, a few times.
    local tries
    for tries in 1 2 3; do
        "$wine" wineboot --init >"$work/wineboot.log" 2>&1 && break
        if [ "$tries" -eq 3 ]; then
            tail -5 "$work/wineboot.log" >&2
            fail "wineboot failed"
        fi
        "$wineserver" -k 2>/dev/null
        rm -rf "$WINEPREFIX"
        sleep 1
    done
    # The server has no window manager, so Wine draws the title bar itself; a crash ends the
    # program at once instead of waiting behind the debugger's dialog.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
    # On a loaded machine a `reg` started while the new prefix settles now and then fails; it
    # is asked again a few times.
    while [ $# -ge 2 ]; do
        for tries in 1 2 3 4 5 6; do
            "$wine" reg add "${1%|*}" /v "${1#*|}" /t REG_DWORD /d "$2" /f >/dev/null 2>&1 && break
            [ "$tries" -lt 6 ] || fail "cannot set $1"
            sleep 1
        done
        shift 2
    done
    "$wineserver" -w
    boot_ms=$(( ($(date +%s%N) - boot_start) / 1000000 ))
}
