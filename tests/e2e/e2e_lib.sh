# Shared steps of the end-to-end scripts; source it from a *_e2e.sh script:
#   . "$(dirname "$0")/e2e_lib.sh"
#   e2e_start_xvfb; e2e_start "$program"; e2e_wait_window "PC Simulator"
# Everything started here is ended on exit; every wait has a time-out.
set -euo pipefail

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_work=$(mktemp -d)
e2e_pids=()

# A process that does not end within 3 s of SIGTERM is killed: a hung program must fail the test
# at once, never hold it until the test's time-out.
e2e_cleanup() {
    local pid end=$((SECONDS + 3))
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${e2e_pids[@]}"; do
        while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null || true
    done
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

# e2e_start_xvfb [WIDTHxHEIGHT]: starts Xvfb (1024x768 unless given) on a free display (it picks
# one itself and names it on fd 3 once it accepts clients) and exports DISPLAY.
e2e_start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$e2e_work/display" >"$e2e_work/xvfb.log" 2>&1 &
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
    e2e_program_cmd=("$@")
    "$@" >"$e2e_work/program.log" 2>&1 &
    e2e_program_pid=$!
    e2e_pids=("$e2e_program_pid" "${e2e_pids[@]}")
}

e2e_program_running() { kill -0 "$e2e_program_pid" 2>/dev/null; }

# Waits for a visible window of that title; sets WINDOW, X, Y, WIDTH, HEIGHT.
# Fails at once when the program ends first. A program that shows no window within 30 s is
# described (its threads and the X server's windows) and started once more: a start-up that
# hangs in the X or SDL libraries of a fresh machine then costs a restart, and the output keeps
# the evidence.
e2e_wait_window() {
    if ! e2e_poll 30 _e2e_find_window "$1"; then
        echo "no visible \"$1\" window within 30 s; the program's state:" >&2
        _e2e_describe_program >&2
        kill -KILL "$e2e_program_pid" 2>/dev/null || true
        wait "$e2e_program_pid" 2>/dev/null || true
        echo "--- starting it again" >&2
        e2e_start "${e2e_program_cmd[@]}"
        e2e_poll 30 _e2e_find_window "$1" || { _e2e_describe_program >&2; e2e_fail "no visible \"$1\" window within 30 s, twice"; }
    fi
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
}
_e2e_describe_program() {
    local task
    for task in /proc/"$e2e_program_pid"/task/*; do
        echo "thread $(cat "$task/comm" 2>/dev/null): state $(awk '{ print $3 }' "$task/stat" 2>/dev/null)," \
            "waits in $(cat "$task/wchan" 2>/dev/null), syscall $(cut -d' ' -f1 "$task/syscall" 2>/dev/null)"
    done
    echo "--- X windows:"
    timeout 5 xwininfo -root -tree 2>&1 | head -n 20 || true
    echo "--- program output:"
    cat "$e2e_work/program.log" 2>/dev/null || true
}
_e2e_find_window() {
    e2e_program_running || e2e_fail "the program ended before its \"$1\" window showed"
    WINDOW=$(timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$WINDOW" ]
}

# screen_pixel <x> <y> [capture.xwd]: RRGGBB of that screen pixel (see screen_pixel.sh).
screen_pixel() { "$e2e_dir/screen_pixel.sh" "$@"; }

# ---- Captures read in place ------------------------------------------------------------------
# For scripts that read many pixels: e2e_capture parses the capture's header once, e2e_px reads
# one pixel with one od call. Coordinates are relative to the window found by e2e_wait_window.
#   e2e_capture menu; e2e_px menu 10 10     # -> RRGGBB
declare -A _e2e_cap
e2e_capture() {
    local file="$e2e_work/$1.xwd" h
    timeout 20 xwd -root -silent > "$file" || return 1
    read -r -a h <<< "$(od -An -v -tu4 --endian=big -N 100 "$file" | tr -s ' \n' '  ')"
    [ "${#h[@]}" -ge 25 ] && [ "${h[1]}" -eq 7 ] || return 1
    [ "${h[11]}" -eq 32 ] || [ "${h[11]}" -eq 24 ] || return 1
    # data offset, bytes per line, bytes per pixel, byte order, masks
    _e2e_cap[$1]="$((h[0] + h[19] * 12)) ${h[12]} $((h[11] / 8)) ${h[7]} ${h[14]} ${h[15]} ${h[16]}"
}
e2e_px() {
    local off bpl bpp order rm gm bm b pixel=0 i
    read -r off bpl bpp order rm gm bm <<< "${_e2e_cap[$1]}"
    read -r -a b <<< "$(od -An -v -tu1 -j "$((off + (Y + $3) * bpl + (X + $2) * bpp))" -N "$bpp" \
        "$e2e_work/$1.xwd")"
    [ "${#b[@]}" -eq "$bpp" ] || return 1
    for ((i = 0; i < bpp; i++)); do
        if [ "$order" -eq 0 ]; then pixel=$((pixel | b[i] << (8 * i))); else pixel=$(((pixel << 8) | b[i])); fi
    done
    printf '%02X%02X%02X\n' "$(_e2e_channel "$rm" "$pixel")" "$(_e2e_channel "$gm" "$pixel")" \
        "$(_e2e_channel "$bm" "$pixel")"
}
_e2e_channel() {
    local mask=$1 shift=0
    [ "$mask" -ne 0 ] || { echo 0; return; }
    while (((mask >> shift & 1) == 0)); do shift=$((shift + 1)); done
    echo $(((($2 & mask) >> shift) * 255 / (mask >> shift)))
}

# e2e_shows <capture> "<x> <y> <RRGGBB> <what>" ...: all those window pixels have their colours.
# On a mismatch it returns 1 and leaves the first one in e2e_mismatch, so a poll can report it.
e2e_mismatch=""
e2e_shows() {
    local name=$1 probe x y want what got
    shift
    for probe in "$@"; do
        read -r x y want what <<< "$probe"
        got=$(e2e_px "$name" "$x" "$y") || { e2e_mismatch="cannot read $x,$y"; return 1; }
        if [ "$got" != "$want" ]; then
            e2e_mismatch="$what at $x,$y is $got, expected $want"
            return 1
        fi
    done
}
# e2e_wait_for <seconds> <what> "<x> <y> <RRGGBB> <what>" ...: polls fresh captures (named
# "shot") until they show all those pixels; fails the test with the last mismatch.
e2e_wait_for() {
    local seconds=$1 what=$2
    shift 2
    e2e_poll "$seconds" _e2e_capture_shows "$@" || e2e_fail "$what: $e2e_mismatch"
}
_e2e_capture_shows() { e2e_capture shot && e2e_shows shot "$@"; }

# e2e_click_until <seconds> <x> <y> <what> "<x> <y> <RRGGBB> <what>" ...: clicks at (x, y) until
# the screen shows those pixels, once a second: the window takes input only some time after it
# first shows, so the first click after start-up may be lost.
e2e_click_until() {
    local seconds=$1 x=$2 y=$3 what=$4
    shift 4
    local end=$((SECONDS + seconds))
    until e2e_click "$x" "$y" && e2e_poll 1 _e2e_capture_shows "$@"; do
        [ "$SECONDS" -lt "$end" ] || e2e_fail "$what: $e2e_mismatch"
    done
}

# Mouse actions at window coordinates.
e2e_click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; }
# e2e_drag <x> <y> <dx> <dy> [steps]: press, move in steps as a hand does, release.
e2e_drag() {
    local x=$1 y=$2 dx=$3 dy=$4 steps=${5:-10} i
    xdotool mousemove "$((X + x))" "$((Y + y))" mousedown 1
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove "$((X + x + dx * i / steps))" "$((Y + y + dy * i / steps))"
        sleep 0.02
    done
    xdotool mouseup 1
}

# e2e_save_png <capture> <file>: the window's part of a capture as a PNG in $GUI_E2E_SHOTS, when
# that is set (the screenshots of docs/). e2e_save_state <capture> <name>: the same into
# $GUI_E2E_STATES as <script>-<name>.png, for a person to look at every state a script checks.
# Both need netpbm.
e2e_save_png() { _e2e_png "${GUI_E2E_SHOTS:-}" "$1" "$2"; }
e2e_save_state() { _e2e_png "${GUI_E2E_STATES:-}" "$1" "$(basename "$0" .sh)-$2.png"; }
_e2e_png() {
    [ -n "$1" ] || return 0
    command -v xwdtopnm >/dev/null || e2e_fail "screenshots need netpbm (xwdtopnm, pamcut, pnmtopng)"
    xwdtopnm "$e2e_work/$2.xwd" 2>/dev/null | pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
        pnmtopng > "$1/$3" 2>/dev/null || e2e_fail "could not write $1/$3"
}
