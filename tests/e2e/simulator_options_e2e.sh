#!/usr/bin/env bash
# The simulator's options on the real program. --help lists them and bad options end it with a
# message and status 2. Started with --zoom 2 --keys --screenshots <dir>: the window is 1600 x 960,
# a click on the zoomed "Edit text" menu button opens its page, typing on the PC keyboard goes
# into the field through the on-screen keyboard (Enter closes it, Backspace takes a character
# back), and F12 writes a PNG of the display that is the window's picture at display size.
# GUI_E2E_STATES=<dir> saves every state checked.
#
#   simulator_options_e2e.sh <build dir> <pc_simulator>
. "$(dirname "$0")/e2e_lib.sh"
sim=$2

# ---- The command line -----------------------------------------------------------------------------
"$sim" --help > "$e2e_work/help.txt" 2>&1 || e2e_fail "--help ended with status $?"
for word in "--size WxH" "--band ROWS" "--format F" "--show-redraw" "--heap BYTES" "--zoom N" "--keys" \
    "--screenshots DIR" "--help" "F12"; do
    grep -qF -- "$word" "$e2e_work/help.txt" || e2e_fail "--help does not mention \"$word\""
done
refused() {  # refused <message> <option>...: ends at once with status 2 and the message
    local status=0
    timeout 10 "$sim" "${@:2}" > "$e2e_work/refused.txt" 2>&1 || status=$?
    [ "$status" -eq 2 ] || e2e_fail "pc_simulator $* ended with status $status, expected 2"
    grep -qF -- "$1" "$e2e_work/refused.txt" || e2e_fail "pc_simulator ${*:2} did not say \"$1\""
}
refused '--zoom takes a whole number from 1 to 4, not "5"' --zoom 5
refused 'unknown option "--bogus"' --keys --bogus
refused '--size takes WIDTHxHEIGHT, each from 1 to 2048, not "0x0"' --size 0x0
refused '--band takes a number of rows from 1 to 2048, not "-1"' --band -1
refused '--format takes rgb565, rgb565-swapped, rgb888 or rgb666, not "bgr565"' --format bgr565
refused '--heap takes a number of bytes from 16384 (16K) to 1073741824 (1024M), not "1000"' --heap 1000
refused "--screenshots takes an existing directory" --screenshots "$e2e_work/missing"

# ---- Zoom, keys and the screenshot key ------------------------------------------------------------
Z=2
mkdir "$e2e_work/shots"
e2e_start_xvfb 1700x1000
e2e_start "$sim" --zoom "$Z" --keys --screenshots "$e2e_work/shots"
e2e_wait_window "PC Simulator"
[ "$WIDTH" -eq $((800 * Z)) ] && [ "$HEIGHT" -eq $((480 * Z)) ] ||
    e2e_fail "window is ${WIDTH}x${HEIGHT}, expected $((800 * Z))x$((480 * Z))"

# at <x> <y>: the window position at the middle of display pixel (x, y).
at() { echo "$(($1 * Z + Z / 2)) $(($2 * Z + Z / 2))"; }

GREY=404040 FACE=808080 WHITE=FFFFFF BLACK=000000 KEYBOARD=5590B7
page_probes=("$(at 350 19) $WHITE one-line field" "$(at 350 304) $WHITE multi-line field"
             "$(at 350 38) $GREY between the fields")
keyboard_probes=("$(at 400 100) $KEYBOARD keyboard above the keys" "$(at 10 6) $KEYBOARD no menu"
                 "$(at 450 329) $FACE key h")
desktop_probes=("$(at 10 6) $GREY menu" "$(at 20 17) $FACE first menu button" "${page_probes[@]}")

# shellcheck disable=SC2046  # at gives two words
e2e_click_until 30 $(at 120 120) "Edit text page at zoom $Z" "${page_probes[@]}"
e2e_save_state shot page

# Ink along the field's middle row (display row 22, from x 254): "<black pixels> <rightmost x>".
ink_in_field() {
    local x n=0 right=0
    for x in $(seq 254 1 300); do
        # shellcheck disable=SC2046
        if [ "$(e2e_px "$1" $(at "$x" 22))" = "$BLACK" ]; then n=$((n + 1)) right=$x; fi
    done
    echo "$n $right"
}
# type_into_field <name> <xdotool key arguments>...: opens the keyboard on the field, sends the
# keys from the PC keyboard, and after Enter (which closes it) reads the field's ink into ink_<name>.
type_into_field() {
    local name=$1
    shift
    # shellcheck disable=SC2046
    e2e_click $(at 350 19)
    e2e_wait_for 10 "keyboard shown for the field ($name)" "${keyboard_probes[@]}"
    xdotool "$@"
    xdotool key Return
    e2e_wait_for 10 "desktop back after Enter ($name)" "${desktop_probes[@]}"
    e2e_save_state shot "$name"
    printf -v "ink_$name" '%s' "$(ink_in_field shot)"
}
e2e_capture empty
[ "$(ink_in_field empty)" = "0 0" ] || e2e_fail "the field is not empty at first"
type_into_field hi type --delay 20 hi
type_into_field hij type j
type_into_field back key BackSpace
read -r n_hi right_hi <<< "$ink_hi"
read -r n_hij right_hij <<< "$ink_hij"
[ "$n_hi" -gt 0 ] && [ "$((right_hi - 254))" -le 30 ] || e2e_fail "the field does not show \"hi\": ink $ink_hi"
[ "$n_hij" -gt "$n_hi" ] && [ "$right_hij" -gt "$right_hi" ] ||
    e2e_fail "typing j added nothing: \"hi\" ink $ink_hi, then $ink_hij"
[ "$ink_back" = "$ink_hi" ] || e2e_fail "Backspace did not give \"hi\" back: $ink_back, expected $ink_hi"

# F12: one PNG of the display's 800 x 480 pixels, which is the window's picture halved.
xdotool key F12
shot_file="$e2e_work/shots/pc_simulator-1.png"
saved() { grep -qF "Screenshot saved as $shot_file" "$e2e_work/program.log"; }
e2e_poll 10 saved || e2e_fail "F12 wrote no screenshot"
pngtopam "$shot_file" > "$e2e_work/png.pam" || e2e_fail "the screenshot is no PNG"
size=$(pamfile -size "$e2e_work/png.pam")
[ "$size" = "800 480" ] || e2e_fail "the screenshot is $size pixels, expected 800 480"
matches_window() {
    e2e_capture window || return 1
    xwdtopnm "$e2e_work/window.xwd" 2>/dev/null | pamcut -left "$X" -top "$Y" -width "$WIDTH" -height "$HEIGHT" |
        pamscale -reduce "$Z" > "$e2e_work/window.pam" 2>/dev/null || return 1
    [ "$(pamarith -difference "$e2e_work/png.pam" "$e2e_work/window.pam" 2>/dev/null | pamsumm -max -brief)" = 0 ]
}
e2e_poll 10 matches_window || e2e_fail "the screenshot differs from the window's picture"
e2e_save_state window screenshot-frame
[ "$(find "$e2e_work/shots" -type f | wc -l)" -eq 1 ] || e2e_fail "F12 wrote more than one file"

e2e_program_running || e2e_fail "the simulator ended"
echo "PASS: options listed and refused; window ${WIDTH}x${HEIGHT}; zoomed click opened the page;" \
    "typed \"hi\" ($ink_hi), \"hij\" ($ink_hij), Backspace ($ink_back); F12 wrote a PNG equal to the window halved"
