#!/usr/bin/env bash
# Cross-builds the library (src/gui, src/widget, fonts) for an ARM Cortex-M4 with CMake and the
# library's toolchain file (cmake/arm-none-eabi.cmake: -Os, hard float) and prints what it takes
# in flash and RAM, object by object group. Nothing is linked: the figures are the sum of the
# objects' sections, an upper bound of what a firmware that uses everything links in (with
# -ffunction-sections and --gc-sections, unused functions drop out; scripts/test_cortex_m.sh
# prints what the linked firmware keeps). The heap region is the port's and is not counted.
#
#   scripts/size_cortex_m.sh            # installs the cross compiler when missing
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh cmake make gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib libnewlib-arm-none-eabi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake -S . -B "$out/build" -DCMAKE_TOOLCHAIN_FILE=cmake/arm-none-eabi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DGUI_PORTS= -DGUI_WERROR=ON >/dev/null
cmake --build "$out/build" -j"${JOBS:-$(nproc)}" --target gui >/dev/null
# One folder of objects, named after their sources.
mkdir "$out/obj"
for f in "$out"/build/CMakeFiles/gui.dir/*/*.cpp.obj "$out"/build/CMakeFiles/gui.dir/src/*/*.cpp.obj; do
    [ -f "$f" ] && cp "$f" "$out/obj/$(basename "$f" .cpp.obj).o"
done

group() {  # group <title> <objects...>: flash (text + data) and RAM (data + bss) of the objects
    local title=$1
    shift
    arm-none-eabi-size "$@" | awk -v t="$title" 'NR > 1 {text += $1; data += $2; bss += $3}
        END {printf "%-38s flash %7d bytes   RAM %5d bytes\n", t, text + data, data + bss}'
}
cd "$out/obj"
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
