#!/usr/bin/env bash
# Every demonstration page on the real simulator: each of the fifteen menu buttons opens its page
# on the right with its widgets (a few characteristic pixels per page), and the pages do what they
# show: a click switches an LED, dragging in the list container page scrolls its buttons, the
# second dropdown opens upward. GUI_E2E_STATES=<dir> saves every page and state checked.
#
#   demo_pages_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

e2e_start_xvfb
e2e_start "$2"
e2e_wait_window "PC Simulator"

GREY=404040 FACE=808080 WHITE=FFFFFF BLACK=000000
button_y() { echo $((9 + 46 * $1 + 19 - ${2:-0})); }  # middle of menu button i at scroll s
# A pixel of the page window (at 248, 4): "<x> <y> <colour> <what>" in window coordinates.
at() { echo "$((248 + $1)) $((4 + $2)) ${*:3}"; }

# Probes per page, in menu order (the same the headless demo tests check).
probes=(
    "$(at 40 35 5590B7 outer title bar);$(at 60 80 5590B7 second title bar);$(at 200 300 C6C6C6 innermost body);$(at 10 10 $GREY page)"
    "$(at 5 5 $FACE full-width button);$(at 11 101 AAAAAA 3D bevel);$(at 10 200 $BLACK flat outline);$(at 11 201 $FACE flat face);$(at 320 120 $GREY page)"
    "$(at 100 15 $WHITE one-line field);$(at 100 300 $WHITE multi-line field);$(at 100 34 $GREY between the fields)"
    "$(at 15 25 $WHITE check box);$(at 100 100 $BLACK plot area);$(at 7 49 $FACE graph border)"
    "$(at 20 20 555555 first bar filled);$(at 520 20 848484 first bar empty);$(at 470 60 555555 second bar walked to 89 %);$(at 520 60 848484 second bar empty beyond 89 %);$(at 20 440 555555 last bar filled)"
    "$(at 30 30 800000 custom rectangle off);$(at 80 30 FF8080 custom circle on);$(at 30 80 000080 default rectangle off);$(at 80 80 8080FF default circle on)"
    "$(at 10 10 8080FF left list);$(at 100 50 $FACE first button);$(at 285 200 80FF80 inner list);$(at 400 50 $FACE inner first button)"
    "$(at 20 100 8080FF first text view);$(at 520 440 8080FF last text view);$(at 5 5 $GREY grid margin)"
    "$(at 40 25 5590B7 horizontal filled);$(at 250 25 $WHITE horizontal empty);$(at 35 80 5590B7 vertical filled);$(at 35 300 $WHITE vertical empty)"
    "$(at 300 300 $WHITE list box);$(at 20 20 $GREY page)"
    "$(at 480 300 $WHITE list view rows);$(at 5 5 $GREY page)"
    "$(at 300 300 $WHITE debug box);$(at 2 2 $GREY page)"
    "$(at 100 25 $WHITE first dropdown);$(at 400 315 $WHITE second dropdown);$(at 400 200 $GREY nothing open)"
    "$(at 14 24 $WHITE enabled box);$(at 14 124 $FACE disabled box);$(at 20 80 008000 checked cross)"
    "$(at 20 30 $WHITE first radio disc);$(at 20 320 $WHITE last radio disc);$(at 20 170 $GREY gap)"
)
names=(window buttons edit-text graph progress-bar led list-container text-view slider listbox listview
       debugbox dropdown checkbox radiobox)

# open_page <row> <scroll>: a click on the menu button, then the page's pixels.
open_page() {
    local -a p
    IFS=';' read -r -a p <<< "${probes[$1]}"
    if [ "$1" -eq 0 ]; then
        e2e_click_until 30 120 "$(button_y 0)" "page ${names[0]}" "${p[@]}"  # the first click may be lost
    else
        e2e_click 120 "$(button_y "$1" "$2")"
        e2e_wait_for 10 "page ${names[$1]}" "${p[@]}"
    fi
    e2e_save_state shot "${names[$1]}"
}

for row in 0 1 2 3 4 5; do open_page "$row" 0; done

# LED page: a click switches the custom rectangle on and off again, the custom circle off.
e2e_click "$((248 + 30))" "$((4 + 30))"
e2e_wait_for 10 "LED switched on" "$(at 30 30 FF8080 custom rectangle on)"
e2e_click "$((248 + 30))" "$((4 + 30))"
e2e_wait_for 10 "LED switched off" "$(at 30 30 800000 custom rectangle off)"
e2e_click "$((248 + 80))" "$((4 + 30))"
e2e_wait_for 10 "circle LED switched off" "$(at 80 30 800000 custom circle off)"

open_page 6 0
# List container page: Btn 1 of the left list spans y 27 .. 104, Btn 2 from 119. Dragging up by
# 100 pixels brings the gap below Btn 2 (97 .. 110) to y 100.
e2e_drag "$((248 + 130))" "$((4 + 300))" 0 -100
e2e_wait_for 10 "left list scrolled" "$(at 100 100 8080FF gap between scrolled buttons)" \
    "$(at 100 50 $FACE Btn 2 moved up)" "$(at 400 50 $FACE right list unchanged)"
e2e_save_state shot list-container-scrolled

for row in 7 8 9; do open_page "$row" 0; done

# The last five buttons are reached by dragging the menu to its end (scroll 223).
e2e_drag 120 400 0 -380 19
e2e_wait_for 10 "menu scrolled" "20 465 $FACE last button"
for row in 10 11 12; do open_page "$row" 223; done

# Dropdown page: the second box (y 300 .. 337) opens its list above itself.
e2e_click "$((248 + 400))" "$((4 + 315))"
e2e_wait_for 10 "second dropdown open" "$(at 400 200 $WHITE list above the box)" "$(at 400 160 $GREY above the list)" \
    "$(at 400 360 $GREY below the box)"
e2e_save_state shot dropdown-open-up

for row in 13 14; do open_page "$row" 223; done

e2e_program_running || e2e_fail "the simulator ended"
echo "PASS: all fifteen pages opened and drawn; LED switched; left list scrolled; second dropdown opened upward"
