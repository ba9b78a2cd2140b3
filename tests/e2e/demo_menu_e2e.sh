#!/usr/bin/env bash
# The demonstration's menu on the real simulator: after start-up it fills the left 28 % of the
# window with its first buttons; a click opens a page on the right and a second click replaces it
# with a fresh one; dragging the menu scrolls it to its last button, which opens its page. With
# GUI_E2E_SHOTS=<dir> (and netpbm installed) the menu is saved there as simulator-menu.png, the
# README's screenshot; GUI_E2E_STATES=<dir> saves every state the script checks:
#
#   GUI_E2E_SHOTS=$PWD/docs ctest --test-dir build -R demo_menu_e2e
#
#   demo_menu_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

e2e_start_xvfb
e2e_start "$2"
e2e_wait_window "PC Simulator"

# The menu spans x 8 .. 231 and y 4 .. 473 with 5 pixels of padding; button i is 39 high at
# y = 9 + 46 i less the scroll. Pages open at x 248, y 4, 544 x 470.
GREY=404040 FACE=808080 DESKTOP=C6C6C6 WHITE=FFFFFF BLACK=000000
button_y() { echo $((9 + 46 * $1 + 19 - ${2:-0})); }  # middle of button i at scroll s

menu_probes=("10 6 $GREY menu padding" "229 200 $GREY menu right padding" "234 200 $DESKTOP desktop right of the menu"
             "700 400 $DESKTOP desktop" "120 51 $GREY gap below the first button" "20 470 $GREY bottom padding")
for i in 0 1 2 3 4 5 6 7 8 9; do menu_probes+=("20 $((9 + 46 * i + 8)) $FACE face of button $i"); done
e2e_wait_for 20 "menu after start-up" "${menu_probes[@]}"
e2e_save_png shot simulator-menu.png

# The Graph page: a check box above a black plot area in a grey border strip.
graph_probes=("263 29 $WHITE check box" "348 104 $BLACK plot area" "255 53 $FACE graph border"
              "260 9 $GREY page above the graph")
e2e_click_until 30 120 "$(button_y 3)" "Graph page" "${graph_probes[@]}"
e2e_save_state shot graph

# "Expand graph" makes the plot fill the page; the user has changed the page.
e2e_click 263 29
e2e_wait_for 10 "expanded graph" "348 24 $BLACK plot area at the top of the page" "263 29 $WHITE check box on top"
e2e_save_state shot graph-expanded

# A second click on "Graph" replaces the window with a fresh one: unchecked, the graph not expanded.
e2e_click 120 "$(button_y 3)"
e2e_wait_for 10 "fresh Graph page" "348 24 $GREY page above the graph again" "${graph_probes[@]}"
e2e_save_state shot graph-fresh

# Dragging the menu up scrolls it to its end: 683 pixels of buttons in 460, so by 223.
e2e_drag 120 400 0 -380 19
e2e_wait_for 10 "menu scrolled to its last button" "20 465 $FACE face of the last button" \
    "20 12 $GREY gap above the sixth button" "20 471 $GREY bottom padding"
e2e_save_state shot menu-scrolled

# The last button is "Radiobox": white discs on the left of the page.
e2e_click 120 "$(button_y 14 223)"
e2e_wait_for 10 "Radiobox page" "268 34 $WHITE first radio disc" "268 324 $WHITE last radio disc" \
    "268 174 $GREY gap between the groups"
e2e_save_state shot radiobox

e2e_program_running || e2e_fail "the simulator ended"
echo "PASS: menu shown, Graph page opened, expanded and replaced by a fresh one, menu scrolled to Radiobox"
