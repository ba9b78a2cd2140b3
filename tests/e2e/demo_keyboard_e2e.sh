#!/usr/bin/env bash
# Typing with the on-screen keyboard on the real simulator: touching the one-line field of the
# "Edit text" page replaces the desktop with the keyboard; taps on "h" and "i" type "hi" into the
# field and "Hide" brings the desktop back with "hi" shown; "Back" on the keyboard opened again
# leaves "h". GUI_E2E_STATES=<dir> saves
# every state checked.
#
#   demo_keyboard_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"

e2e_start_xvfb
e2e_start "$2"
e2e_wait_window "PC Simulator"

GREY=404040 FACE=808080 WHITE=FFFFFF BLACK=000000 KEYBOARD=5590B7

# The one-line field spans x 253 .. 785, y 8 .. 35 of the window.
e2e_click_until 30 120 120 "Edit text page" "350 19 $WHITE one-line field" "350 304 $WHITE multi-line field" \
    "350 38 $GREY between the fields"

# Ink along the field's middle row, where the text goes: "<black pixels> <rightmost x or 0>".
ink_in_field() {
    local x n=0 right=0
    for x in $(seq 254 1 300); do
        if [ "$(e2e_px "$1" "$x" 22)" = "$BLACK" ]; then n=$((n + 1)) right=$x; fi
    done
    echo "$n $right"
}
e2e_capture empty
[ "$(ink_in_field empty)" = "0 0" ] || e2e_fail "the field is not empty at first"

# The keyboard fills the window: its background above, the letter keys in the lower half. Key
# rows start at y 242, 302, 362, 422 and are 55 high; "h" is at x 444, "i" at 564, "Back" at 684,
# "Hide" at 724.
keyboard_probes=("400 100 $KEYBOARD keyboard above the keys" "10 6 $KEYBOARD no menu" "450 329 $FACE key h"
                 "570 269 $FACE key i" "690 389 $FACE key Back" "730 449 $FACE key Hide")
desktop_probes=("10 6 $GREY menu" "20 17 $FACE first menu button" "350 304 $WHITE multi-line field")

e2e_click 350 19
e2e_wait_for 10 "keyboard shown for the field" "${keyboard_probes[@]}"
e2e_save_state shot keyboard
e2e_click 480 329  # h
e2e_click 600 269  # i
e2e_click 760 449  # Hide
e2e_wait_for 10 "desktop back after typing" "${desktop_probes[@]}"
typed() { e2e_capture shot && [ "$(ink_in_field shot)" != "0 0" ]; }
e2e_poll 10 typed || e2e_fail "nothing typed into the field"
e2e_save_state shot typed-hi
read -r ink_hi right_hi <<< "$(ink_in_field shot)"

# Back removes the "i" again: less ink, ending further left, and still some.
e2e_click 350 19
e2e_wait_for 10 "keyboard shown again" "${keyboard_probes[@]}"
e2e_click 740 389  # Back
e2e_click 760 449  # Hide
e2e_wait_for 10 "desktop back after Back" "${desktop_probes[@]}"
e2e_save_state shot typed-h
read -r ink_h right_h <<< "$(ink_in_field shot)"
[ "$ink_h" -gt 0 ] && [ "$ink_h" -lt "$ink_hi" ] && [ "$right_h" -lt "$right_hi" ] ||
    e2e_fail "the field does not show \"hi\" then \"h\": ink $ink_hi up to x $right_hi, after Back $ink_h up to x $right_h"
[ "$((right_hi - 254))" -le 30 ] || e2e_fail "more than two letters in the field (ink up to x $right_hi)"

e2e_program_running || e2e_fail "the simulator ended"
echo "PASS: keyboard shown for the field; \"hi\" typed (ink up to x $right_hi); Back left \"h\" (up to x $right_h); desktop back after Hide"
