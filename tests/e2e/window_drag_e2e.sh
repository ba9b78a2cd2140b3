#!/usr/bin/env bash
# A child window on the real simulator: the screen shows the desktop and the window with its
# title bar, three buttons and title text; dragging the title bar moves the window; the close
# button closes it. With GUI_E2E_SHOTS=<dir> set (and netpbm installed), screenshots of the
# simulator's window are written there as window.png and window_dragged.png:
#
#   GUI_E2E_SHOTS=$PWD/docs ctest --test-dir build -R window_drag_e2e
#
#   window_drag_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

shots="${GUI_E2E_SHOTS:-}"
e2e_start_xvfb
e2e_start "$1/tests/e2e/window_app"
e2e_wait_window "PC Simulator"

# Window at (100, 80), 400 x 250, title bar 30 high; buttons 26 apart from x = 298 - 3 * 26.
DESKTOP=C6C6C6 BAR=5590B7 BODY=C6C6C6 FACE=808080 CLOSE=D14752 FRAME=000000

shot() { xwd -root -silent > "$e2e_work/$1.xwd"; }
px() { screen_pixel "$((X + $1))" "$((Y + $2))" "$e2e_work/$3.xwd"; }
expect() {  # expect <shot> <x> <y> <colour> <what>
    local got
    got=$(px "$2" "$3" "$1") || e2e_fail "cannot read pixel $2,$3"
    [ "$got" = "$4" ] || e2e_fail "$5 at $2,$3 is $got, expected $4"
}
save_png() {  # the window's part of a capture, as a PNG in $GUI_E2E_SHOTS
    [ -n "$shots" ] || return 0
    if command -v xwdtopnm >/dev/null && command -v pamcut >/dev/null && command -v pnmtopng >/dev/null; then
        xwdtopnm "$e2e_work/$1.xwd" 2>/dev/null | pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
            pnmtopng > "$shots/$2" 2>/dev/null || rm -f "$shots/$2"
    fi
}
title_ink() {  # pixels of the title box that are not title-bar colour: the title text
    local x y n=0 c
    for y in 90 93 96; do
        for x in $(seq "$(($1 + 110))" 4 "$(($1 + 220))"); do
            c=$(px "$x" "$y" "$2")
            [ "$c" = "$BAR" ] || n=$((n + 1))
        done
    done
    echo "$n"
}

window_drawn() {
    shot before && [ "$(px 300 200 before)" = "$BODY" ] && [ "$(px 110 90 before)" = "$BAR" ]
}
e2e_poll 20 window_drawn || e2e_fail "the child window was not drawn within 20 s"
expect before 50 50 "$DESKTOP" "desktop"
expect before 100 80 "$FRAME" "window frame corner"
expect before 103 83 "$BAR" "title bar"
minimise=$((100 + 398 - 3 * 26)) maximise=$((100 + 398 - 2 * 26)) close=$((100 + 398 - 26))
expect before "$minimise" 84 "$FRAME" "minimise button frame"
expect before "$((minimise + 3))" 87 "$FACE" "minimise button face"
expect before "$((minimise + 4))" 102 "$FRAME" "minimise icon"
expect before "$((maximise + 3))" 87 "$FACE" "maximise button face"
expect before "$((maximise + 4))" 89 "$FRAME" "maximise icon"
expect before "$((close + 3))" 87 "$CLOSE" "close button face"
expect before "$((close + 6))" 90 FFFFFF "close icon"
ink=$(title_ink 100 before)
[ "$ink" -gt 5 ] || e2e_fail "no title text in the title bar ($ink ink pixels)"
save_png before window.png

# Drag the title bar by (+120, +60) in steps, as a hand would.
xdotool mousemove "$((X + 200))" "$((Y + 95))" mousedown 1
for step in 1 2 3 4 5 6; do
    xdotool mousemove "$((X + 200 + step * 20))" "$((Y + 95 + step * 10))"
    sleep 0.05
done
xdotool mouseup 1
moved() { shot after && [ "$(px 220 140 after)" = "$FRAME" ] && [ "$(px 110 90 after)" = "$DESKTOP" ]; }
e2e_poll 20 moved || e2e_fail "the window did not move to 220,140 (frame pixel $(px 220 140 after), old title $(px 110 90 after))"
expect after 223 143 "$BAR" "title bar after the drag"
ink=$(title_ink 220 after)
[ "$ink" -gt 5 ] || e2e_fail "no title text after the drag"
save_png after window_dragged.png

# Close it: click the close button at its new place.
xdotool mousemove "$((X + close + 120 + 12))" "$((Y + 140 + 15))" click 1
closed() { grep -q '^closed$' "$e2e_work/program.log"; }
e2e_poll 20 closed || e2e_fail "the window was not deleted after a click on its close button"
gone() { shot closed && [ "$(px 300 250 closed)" = "$DESKTOP" ] && [ "$(px 223 143 closed)" = "$DESKTOP" ]; }
e2e_poll 20 gone || e2e_fail "the closed window is still on the screen"
e2e_program_running || e2e_fail "the program ended"
echo "PASS: window drawn with title bar, buttons and title; dragged to 220,140; closed"
