#!/usr/bin/env bash
# Flash of a converted font with and without the euro sign: "Arial Bold"-like (Liberation Sans
# Bold) at 18 px, 2 bits per pixel, compiled for a Cortex-M4 at -Os. Three conversions: 0x20-0x17F
# alone, 0x20-0x17F plus U+20AC as two chained ranges, and the one range 0x20-0x20AC that a
# single-range converter needs for the same signs.
#
#   scripts/bench_font_flash.sh [build-dir]   # default: build (needs its fontconv)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. scripts/lib_sources.sh
conv() {  # name ranges...
    local name=$1
    shift
    local args=()
    for r in "$@"; do args+=(--range "$r"); done
    "$build/tools/fontconv/fontconv" --font "$font" --size 18 --aa --name "Arial Bold" --symbol "font_$name" \
        "${args[@]}" --out "$out/$name.cpp" >/dev/null
    arm-none-eabi-g++ -mcpu=cortex-m4 -mthumb -Os -std=c++20 "${GUI_INCLUDE_FLAGS[@]}" -c "$out/$name.cpp" -o "$out/$name.o"
    arm-none-eabi-size -A "$out/$name.o" | awk -v n="$name" '$1 ~ /^\.(text|rodata|data)/ { s += $2 } END { printf "%-28s %8d bytes\n", n, s }'
}
echo "Command: scripts/bench_font_flash.sh $build (arm-none-eabi-g++ $(arm-none-eabi-g++ -dumpversion), -Os): .text + .rodata + .data"
conv latin 0x20-0x17F
conv latin_and_euro_chained 0x20-0x17F 0x20AC
conv one_range_to_euro 0x20-0x20AC
