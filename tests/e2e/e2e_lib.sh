# Shared steps of the end-to-end scripts; source it from a *_e2e.sh script:
#   . "$(dirname "$0")/e2e_lib.sh"
#   e2e_start_xvfb; e2e_start "$program"; e2e_wait_window "PC Simulator"
# Everything started here is ended on exit; every wait has a time-out.
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_work=$(mktemp -d)
e2e_pids=()

e2e_cleanup() {
    local pid
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$e2e_work"
}
trap e2e_cleanup EXIT

# Fails the test with a message and the program's output.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -s "$e2e_work/program.log" ]; then
        echo "--- program output:" >&2
        cat "$e2e_work/program.log" >&2
    fi
    exit 1
}

# Runs a command every 0.1 s until it succeeds or the seconds run out.
e2e_poll() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a free display (it picks one itself and names it on fd 3 once it accepts
# clients) and exports DISPLAY.
e2e_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$e2e_work/display" >"$e2e_work/xvfb.log" 2>&1 &
    e2e_xvfb_pid=$!
    e2e_pids+=("$e2e_xvfb_pid")
    e2e_poll 30 _e2e_xvfb_ready || e2e_fail "Xvfb named no display within 30 s"
    export DISPLAY=":$(head -n 1 "$e2e_work/display")"
}
_e2e_xvfb_ready() {
    if ! kill -0 "$e2e_xvfb_pid" 2>/dev/null; then
        cat "$e2e_work/xvfb.log" >&2
        e2e_fail "Xvfb did not start"
    fi
    [ -s "$e2e_work/display" ]
}

# Starts the program under test in the background; its output goes to $e2e_work/program.log.
e2e_start() {
    "$@" >"$e2e_work/program.log" 2>&1 &
    e2e_program_pid=$!
    e2e_pids=("$e2e_program_pid" "${e2e_pids[@]}")
}

e2e_program_running() { kill -0 "$e2e_program_pid" 2>/dev/null; }

# Waits for a visible window of that title; sets WINDOW, X, Y, WIDTH, HEIGHT.
# Fails at once when the program ends first.
e2e_wait_window() {
    e2e_poll 30 _e2e_find_window "$1" || e2e_fail "no visible \"$1\" window within 30 s"
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
}
_e2e_find_window() {
    e2e_program_running || e2e_fail "the program ended before its \"$1\" window showed"
    WINDOW=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$WINDOW" ]
}

# screen_pixel <x> <y> [capture.xwd]: RRGGBB of that screen pixel (see screen_pixel.sh).
screen_pixel() { "$e2e_dir/screen_pixel.sh" "$@"; }
