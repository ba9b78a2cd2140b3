#!/usr/bin/env bash
# The simulator starts, opens its 800 x 480 "PC Simulator" window and shows the library's frame:
# the start-up background 0xD3D3D3 or the desktop drawn over it (0xC6C6C6), never the display
# thread's 0x7F fill or an undrawn (black) window. Ctrl+C in its terminal (SIGINT) and a plain
# kill (SIGTERM) end it, although closing its window does not.
#
#   simulator_starts_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

e2e_start_xvfb
e2e_start "$2"
e2e_wait_window "PC Simulator"
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 480 ] || e2e_fail "window is ${WIDTH}x${HEIGHT}, expected 800x480"

# Points inside the window: its corners (inset) and its centre.
points=("$((X + 5)) $((Y + 5))" "$((X + 794)) $((Y + 5))" "$((X + 5)) $((Y + 474))"
        "$((X + 794)) $((Y + 474))" "$((X + 400)) $((Y + 240))")
seen=""
frame_shown() {
    xwd -root -silent > "$e2e_work/shot.xwd" || return 1
    local background=0 point colour
    seen=""
    for point in "${points[@]}"; do
        # shellcheck disable=SC2086
        colour=$(screen_pixel $point "$e2e_work/shot.xwd") || return 1
        seen="$seen ($point)=$colour"
        case $colour in
            7F7F7F) return 1 ;;
            D3D3D3 | C6C6C6) background=$((background + 1)) ;;
        esac
    done
    [ "$background" -gt 0 ]
}
e2e_poll 20 frame_shown || e2e_fail "window never showed the library's frame; pixels:$seen"

e2e_program_running || e2e_fail "the simulator ended"
if grep -q "SDL init problems" "$e2e_work/program.log"; then e2e_fail "SDL reported a problem"; fi

ended() { ! e2e_program_running; }
kill -TERM "$e2e_program_pid"
e2e_poll 3 ended || e2e_fail "SIGTERM did not end the simulator"
# A job started in the background of a script ignores SIGINT, and no shell can undo that: perl
# puts the default action back, as a terminal's foreground job has it.
e2e_start perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die' "$2"
e2e_wait_window "PC Simulator"
kill -INT "$e2e_program_pid"
e2e_poll 3 ended || e2e_fail "SIGINT (Ctrl+C) did not end the simulator"
echo "PASS: \"PC Simulator\" window ${WIDTH}x${HEIGHT} at $X,$Y shows the frame;$seen; SIGTERM and SIGINT end it"
