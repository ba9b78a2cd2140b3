#!/usr/bin/env bash
# The simulator as a panel of another pixel format, its redraw outlines and its heap, on the real
# program. Started with --size 320x240 --band 24 --format F (what scripts/run.sh starts), the
# window shows the demonstration in the colours such a panel shows: the menu, the desktop and,
# after a click on the first menu button, the Window page's title bar each in the panel's colour
# (every channel cut to the format's bits and widened back), never in the library's own one.
# With --show-redraw the menu redrawn by a press is outlined in magenta for a moment, in the window
# only: the F12 screenshot of that moment has no outline, and once nothing changes none is left.
# A heap too small to start the demonstration ends it with a message and status 2.
# Needs netpbm. GUI_E2E_STATES=<dir> saves every state checked.
#
#   simulator_format_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"
sim=$2

e2e_start_xvfb 800x600

stop_program() {
    kill -KILL "$e2e_program_pid" 2>/dev/null || true
    wait "$e2e_program_pid" 2>/dev/null || true
}

# ---- Panel formats --------------------------------------------------------------------------------
# The library's colours: menu 404040, desktop C6C6C6, title bar 5590B7, as each panel shows them.
# "<format> <menu> <desktop> <title bar>"
formats=(
    "rgb565 424142 C6C7C6 5292B5"
    "rgb565-swapped 424142 C6C7C6 5292B5"
    "rgb888 404040 C6C6C6 5590B7"
    "rgb666 414141 C7C7C7 5592B6"
)
for row in "${formats[@]}"; do
    read -r format grey desktop title <<< "$row"
    e2e_start "$sim" --size 320x240 --band 24 --format "$format"
    e2e_wait_window "PC Simulator"
    [ "$WIDTH" -eq 320 ] && [ "$HEIGHT" -eq 240 ] || e2e_fail "$format: window is ${WIDTH}x${HEIGHT}, expected 320x240"
    e2e_wait_for 10 "$format: menu shown" "4 3 $grey menu" "96 120 $desktop desktop between menu and page"
    e2e_save_state shot "$format-menu"
    # The first menu button is at (8, 7), 80 x 19 pixels; its page nests windows with title bars.
    e2e_click_until 30 48 16 "$format: Window page" "160 24 $title outer title bar" "4 3 $grey menu" \
        "96 120 $desktop desktop"
    e2e_save_state shot "$format-window-page"
    e2e_program_running || e2e_fail "$format: the simulator ended"
    stop_program
done

# ---- Redraw outlines --------------------------------------------------------------------------------
MAGENTA=FF00FF
# magenta_in <pnm file>: how many of its pixels are the outline's colour.
magenta_in() {
    pamdepth 255 < "$1" | ppmhist -noheader | awk '$1 == 255 && $2 == 0 && $3 == 255 { n = $5 } END { print n + 0 }'
}
window_magenta() {  # window_magenta <capture>: magenta pixels of the window in that capture
    xwdtopnm "$e2e_work/$1.xwd" 2>/dev/null | pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" \
        > "$e2e_work/$1.pnm" || return 1
    magenta_in "$e2e_work/$1.pnm"
}
no_outline_left() { e2e_capture calm && [ "$(window_magenta calm)" -eq 0 ]; }

mkdir "$e2e_work/shots"
e2e_start "$sim" --size 320x240 --band 24 --show-redraw --heap 64K --screenshots "$e2e_work/shots"
e2e_wait_window "PC Simulator"
e2e_wait_for 10 "outlined run: menu shown" "4 3 404040 menu"
e2e_poll 10 no_outline_left || e2e_fail "the start-up's outlines stay"

# A press on the first menu button redraws the menu, the list container at (3, 2), 90 x 235
# pixels, that scrolls its buttons: its rectangle is sent in bands and outlined, one pixel wide
# along its edge, nothing beside it.
xdotool mousemove "$((X + 48))" "$((Y + 16))" mousedown 1
e2e_wait_for 5 "the menu outlined while pressed" "3 120 $MAGENTA left edge" "92 120 $MAGENTA right edge" \
    "48 2 $MAGENTA top edge" "48 236 $MAGENTA bottom edge" "4 120 404040 the menu inside" \
    "2 120 C6C6C6 the desktop beside it" "200 120 C6C6C6 the desktop"
e2e_save_state shot pressed-outlined
xdotool key F12
saved() { grep -qF "Screenshot saved as $e2e_work/shots/pc_simulator-1.png" "$e2e_work/program.log"; }
e2e_poll 10 saved || e2e_fail "F12 wrote no screenshot"
pngtopam "$e2e_work/shots/pc_simulator-1.png" > "$e2e_work/screenshot.pam" || e2e_fail "the screenshot is no PNG"
[ "$(magenta_in "$e2e_work/screenshot.pam")" -eq 0 ] || e2e_fail "an outline reached the display's pixels"
xdotool mouseup 1
e2e_wait_for 10 "Window page on a 64K heap" "160 24 5590B7 outer title bar"
e2e_poll 10 no_outline_left || e2e_fail "the Window page's outlines stay"
e2e_save_state calm page-without-outlines
e2e_program_running || e2e_fail "the outlined simulator ended"
stop_program

# ---- A heap too small to start --------------------------------------------------------------------
status=0
timeout -s KILL 20 "$sim" --heap 16K > "$e2e_work/small.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || e2e_fail "--heap 16K ended with status $status, expected 2: $(cat "$e2e_work/small.txt")"
grep -qF "pc_simulator: a heap of 16384 bytes is too small to start the demonstration" "$e2e_work/small.txt" ||
    e2e_fail "--heap 16K did not say why: $(cat "$e2e_work/small.txt")"

echo "PASS: rgb565, rgb565-swapped, rgb888 and rgb666 panels show their colours; the menu redrawn by a" \
    "press outlined in the window only, outlines gone when calm; --heap 64K runs, --heap 16K is refused"
