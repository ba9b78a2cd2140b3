#!/usr/bin/env bash
# Figures of the real simulator under Xvfb, measured, never asserted (not a ctest test):
#  - idle CPU of pc_simulator showing its menu: user + system time from /proc/<pid>/stat over
#    some seconds, in percent of one core, for the process and per thread;
#  - touch-to-frame latency: a mouse press on a menu button (XTest) until the first changed
#    pixel of that button on the screen, median and worst of many presses (latency_probe.cpp).
#
#   tests/e2e/measure_demo.sh <build dir> [presses (20)] [idle seconds (10)]
. "$(dirname "$0")/e2e_lib.sh"

build=$1 presses=${2:-20} idle=${3:-10}
"$e2e_dir/../../scripts/install_deps.sh" g++ libx11-dev libxtst-dev xvfb xdotool x11-apps
g++ -O2 -o "$e2e_work/latency_probe" "$e2e_dir/latency_probe.cpp" -lX11 -lXtst ||
    e2e_fail "cannot build latency_probe"

e2e_start_xvfb
e2e_start "$build/pc_simulator"
e2e_wait_window "PC Simulator"
e2e_wait_for 20 "menu after start-up" "10 6 404040 menu padding" "20 17 808080 first menu button"

# ---- Idle CPU with the menu shown ------------------------------------------------------------------
ticks() { awk '{ print $14 + $15 }' "$1"; }  # utime + stime, after the command field (no spaces in it)
hz=$(getconf CLK_TCK)
pid=$e2e_program_pid
declare -A before
for t in /proc/"$pid"/task/*; do before[$t]=$(ticks "$t/stat"); done
total_before=$(ticks "/proc/$pid/stat")
sleep "$idle"  # the measurement interval itself
total_after=$(ticks "/proc/$pid/stat")
awk -v t="$((total_after - total_before))" -v hz="$hz" -v s="$idle" \
    'BEGIN { printf "idle CPU: %.2f %% of one core over %d s (%d ticks of 1/%d s)\n", 100 * t / hz / s, s, t, hz }'
for t in /proc/"$pid"/task/*; do  # the threads that used any time
    [ -n "${before[$t]:-}" ] || continue
    used=$(($(ticks "$t/stat") - before[$t]))
    [ "$used" -gt 0 ] || continue
    awk -v n="$(cat "$t/comm")" -v t="$used" -v hz="$hz" -v s="$idle" \
        'BEGIN { printf "  thread %-16s %.2f %%\n", n, 100 * t / hz / s }'
done

# ---- Touch-to-frame latency ------------------------------------------------------------------------
# "Buttons" spans y 55 .. 93 of the window; its bevel's light top-left line (x 14, y 56) turns dark
# while it is pressed. Each press also opens (and re-opens) the Buttons page on release.
"$e2e_work/latency_probe" "$((X + 120))" "$((Y + 74))" "$((X + 14))" "$((Y + 56))" "$presses" ||
    e2e_fail "latency measurement failed"
e2e_program_running || e2e_fail "the simulator ended"
