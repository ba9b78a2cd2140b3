#!/usr/bin/env bash
# Compiles the library (src/gui, src/widget, fonts) for an ARM Cortex-M4 with -Os and prints what
# it takes in flash and RAM, object by object group. Nothing is linked: the figures are the sum
# of the objects' sections, an upper bound of what a firmware that uses everything links in (with
# -ffunction-sections and --gc-sections, unused functions drop out). The heap region is the
# port's and is not counted.
#
#   scripts/size_cortex_m.sh            # installs the cross compiler when missing
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib
. scripts/lib_sources.sh

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
flags=(-std=c++20 -mcpu=cortex-m4 -mthumb -Os -ffunction-sections -fdata-sections -fno-exceptions -fno-rtti
       -Wall -Wextra -Werror "${GUI_INCLUDE_FLAGS[@]}")
for f in $(gui_lib_sources); do
    arm-none-eabi-g++ "${flags[@]}" -c "$f" -o "$out/$(basename "$f" .cpp).o"
done

group() {  # group <title> <objects...>: flash (text + data) and RAM (data + bss) of the objects
    local title=$1
    shift
    arm-none-eabi-size "$@" | awk -v t="$title" 'NR > 1 {text += $1; data += $2; bss += $3}
        END {printf "%-38s flash %7d bytes   RAM %5d bytes\n", t, text + data, data + bss}'
}
cd "$out"
arm-none-eabi-g++ --version | head -n 1
group "core, drawing, text" $(ls gui_*.o | while read -r o; do [ -f "$OLDPWD/src/gui/${o%.o}.cpp" ] && echo "$o"; done)
group "widget core" gui_widget*.o
# One line per widget kind (its own source; helpers shared by several kinds are listed apart).
kinds=$(ls gui_*.o | grep -v -e '^gui_widget' -e '^gui_font_' -e '^gui_fonts_table' |
        while read -r o; do [ -f "$OLDPWD/src/widget/${o%.o}.cpp" ] && echo "$o"; done)
# shellcheck disable=SC2086  # one object per word
group "widget kinds" $kinds
for f in $kinds; do group "  ${f%.o}" "$f"; done
group "all seven built-in fonts" gui_font_*.o gui_fonts_table.o
for f in gui_font_*.o; do group "  ${f%.o}" "$f"; done
