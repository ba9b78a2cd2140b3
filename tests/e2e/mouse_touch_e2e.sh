#!/usr/bin/env bash
# The left mouse button becomes touch input: a press, a drag and a release arrive as one pressed
# sample, pressed samples at the new positions and one released sample at the release position,
# in that order; the right button and motion without a button produce nothing.
#
#   mouse_touch_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

log="$e2e_work/program.log"
e2e_start_xvfb
e2e_start "$1/tests/e2e/touch_log_app"
e2e_wait_window "PC Simulator"
app_ready() { grep -q '^ready$' "$log"; }
e2e_poll 20 app_ready || e2e_fail "the program did not report ready within 20 s"

at() { echo "$((X + $1)) $((Y + $2))"; }

# The window takes input only some time after it first shows: click at (10, 10) until a click
# comes through. Probe lines are left out of the check below.
probe_seen() { grep -q '^end 0 10 10$' "$log"; }
probe() {
    # shellcheck disable=SC2046
    xdotool mousemove $(at 10 10) click 1
    e2e_poll 1 probe_seen
}
e2e_poll 30 probe || e2e_fail "no click reached the program within 30 s"

# shellcheck disable=SC2046
{
    xdotool mousemove $(at 100 100) mousedown 1 mousemove $(at 150 120) mousemove $(at 200 140) mouseup 1
    # Nothing of this may reach the library ...
    xdotool mousemove $(at 300 300) mousedown 3 mousemove $(at 320 320) mouseup 3 mousemove $(at 400 400)
    # ... so the next lines after the first release belong to this marker click.
    xdotool mousemove $(at 500 400) mousedown 1 mouseup 1
}

marker_seen() { grep -q '^end 0 500 400$' "$log"; }
e2e_poll 20 marker_seen || e2e_fail "the marker click did not arrive within 20 s"

mapfile -t lines < <(grep -E '^(start|move|end) ' "$log" | grep -v ' 10 10$')
[ "${lines[0]}" = "start 1 100 100" ] || e2e_fail "first sample is '${lines[0]}', expected 'start 1 100 100'"
i=1
while [ "$i" -lt "${#lines[@]}" ] && [[ ${lines[$i]} == move\ 1\ * ]]; do
    case ${lines[$i]} in
        "move 1 150 120" | "move 1 200 140") ;;
        *) e2e_fail "drag sample '${lines[$i]}' is at no position the mouse visited" ;;
    esac
    i=$((i + 1))
done
[ "${lines[$i]}" = "end 0 200 140" ] || e2e_fail "sample $i is '${lines[$i]}', expected 'end 0 200 140'"
i=$((i + 1))
[ "${lines[$i]}" = "start 1 500 400" ] || e2e_fail "after the release came '${lines[$i]}', expected the marker press"
[ "${lines[$((i + 1))]}" = "end 0 500 400" ] || e2e_fail "marker release is '${lines[$((i + 1))]}'"
e2e_program_running || e2e_fail "the program ended"
echo "PASS: ${#lines[@]} touch commands in order: ${lines[*]}"
