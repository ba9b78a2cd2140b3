#!/usr/bin/env bash
# Prints the size in bytes of every widget kind's record on this host (64-bit) and on a
# Cortex-M4 (32-bit), read from the symbol sizes of arrays of that size.
#
#   scripts/record_sizes.sh          # installs the cross compiler when missing
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh g++ gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib >/dev/null
. scripts/lib_sources.sh

records=(gui_widget_obj gui_button gui_checkbox gui_radio gui_slider gui_progbar gui_led gui_image_widget
         gui_textview gui_list_container gui_edittext gui_listbox gui_listview gui_dropdown gui_debugbox gui_graph)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
{
    echo '#include "gui.h"'
    for h in src/widget/gui_listbox.h src/widget/gui_listview.h src/widget/gui_dropdown.h src/widget/gui_debugbox.h; do
        [ -f "$h" ] && echo "#include \"$(basename "$h")\""
    done
    for r in "${records[@]}"; do echo "extern char size_of_$r[]; char size_of_$r[sizeof($r)];"; done
} >"$out/sizes.cpp"
g++ -std=c++20 "${GUI_INCLUDE_FLAGS[@]}" -c "$out/sizes.cpp" -o "$out/host.o"
arm-none-eabi-g++ -std=c++20 -mcpu=cortex-m4 -mthumb -fno-exceptions -fno-rtti "${GUI_INCLUDE_FLAGS[@]}" \
    -c "$out/sizes.cpp" -o "$out/arm.o"
printf '%-22s %8s %10s\n' record 64-bit Cortex-M4
for r in "${records[@]}"; do
    host=$(nm -S "$out/host.o" | awk -v s="size_of_$r" '$4 == s {print $2}')
    arm=$(arm-none-eabi-nm -S "$out/arm.o" | awk -v s="size_of_$r" '$4 == s {print $2}')
    printf "%-22s %8d %10d\n" "$r" "$((16#$host))" "$((16#$arm))"
done
