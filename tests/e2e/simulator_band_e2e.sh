#!/usr/bin/env bash
# The simulator as a small panel with its own picture memory: started with --size 320x240
# --band 24, the window is 320 x 240, the demonstration's menu shows in it, and a click on the
# first menu button opens the Window page, drawn band by band into one 24-row buffer.
# GUI_E2E_STATES=<dir> saves every state checked.
#
#   simulator_band_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"
sim=$2

e2e_start_xvfb 800x600
e2e_start "$sim" --size 320x240 --band 24
e2e_wait_window "PC Simulator"
[ "$WIDTH" -eq 320 ] && [ "$HEIGHT" -eq 240 ] || e2e_fail "window is ${WIDTH}x${HEIGHT}, expected 320x240"

GREY=404040 DESKTOP=C6C6C6 TITLE=5590B7
e2e_wait_for 10 "menu shown" "4 3 $GREY menu" "96 120 $DESKTOP desktop between menu and page"
e2e_save_state shot menu
# The first menu button is at (8, 7), 80 x 19 pixels; its page nests windows with title bars.
e2e_click_until 30 48 16 "Window page" "160 24 $TITLE outer title bar" "4 3 $GREY menu"
e2e_save_state shot window-page
e2e_program_running || e2e_fail "the simulator ended"
