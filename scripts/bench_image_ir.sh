#!/usr/bin/env bash
# Instructions of one redraw of a 200 x 200 32-bit image widget with alpha (bench/bench_image.cpp),
# counted by callgrind, per pixel of the image: the whole redraw (the parent painted beneath, then
# the picture composited, and the catch-up copy between the two layers) and, within it, the image
# block alone (the headless port's draw_image32: the routine every RAM port shares). Only the second
# of two redraws is counted: the first, a warm-up, also brings the other layer up to date.
#
#   scripts/bench_image_ir.sh [BUILD_DIR]     default build-perf (Release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-perf}
. scripts/callgrind_count.sh
prog=$(bench_program "$build" bench_image)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "Command: scripts/bench_image_ir.sh $build (g++ $(g++ -dumpfullversion)); the second of two redraws counted"
echo "| picture | redraw Ir | redraw Ir/px | image block Ir | image block Ir/px |"
echo "|---|---|---|---|---|"
for kind in icon translucent opaque; do
    redraw=$(callgrind_ir 'bench_image_redraw*' "$out/$kind" "$prog" --once "$kind")
    block=$(callgrind_annotate --inclusive=yes "$out/$kind.cg" 2>/dev/null | awk '/headless_image32/ { gsub(",", "", $1); print $1; exit }')
    awk -v k="$kind" -v r="$redraw" -v b="$block" 'BEGIN {
        px = 200 * 200; printf "| %s | %d | %.2f | %d | %.2f |\n", k, r, r / px, b, b / px }'
done
