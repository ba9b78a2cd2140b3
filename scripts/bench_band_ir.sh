#!/usr/bin/env bash
# Instructions of a full redraw of every demonstration page in band mode (one band buffer of 1/10
# of the screen) against full-frame mode, counted by callgrind in the instruction-counted scenes
# (bench/scenes): the same refresh, the same page, on the same display. Prints a table for
# docs/PERFORMANCE.md and fails when a page's picture differs between the modes.
#
#   scripts/bench_band_ir.sh [BUILD_DIR] [WxH] [ROWS]    default build-perf (Release), 800x480,
#                                                          ROWS = a tenth of the height
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-perf}
size=${2:-800x480}
height=${size#*x}
rows=${3:-$((height / 10))}

bash scripts/install_deps.sh valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_scenes >/dev/null
prog="$build/bench/bench_scenes"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # count <scene> <output name> [display options]: instructions of the one refresh
    local scene=$1 name=$2
    shift 2
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect=bench_scene_measure \
        --callgrind-out-file="$out/$name.cg" "$prog" "$@" --once "$scene" >"$out/$name.once" 2>"$out/$name.log"
    awk '/^summary:/ {print $2; exit}' "$out/$name.cg"
}

echo "Command: scripts/bench_band_ir.sh $build $size $rows (g++ $(g++ -dumpfullversion))"
echo
echo "| page | full frames | bands of $rows rows | bands / full frames |"
echo "|---|---|---|---|"
failed=0
mapfile -t pages < <("$prog" --list | grep '^demo-')
for s in "${pages[@]}"; do
    full=$(count "$s" "$s.full" --size "$size")
    band=$(count "$s" "$s.band" --size "$size" --band "$rows")
    read -r full_sum _ <"$out/$s.full.once"
    read -r band_sum _ <"$out/$s.band.once"
    if [ "$full_sum" != "$band_sum" ]; then
        echo "page $s: band mode shows $band_sum, full frames $full_sum" >&2
        failed=1
    fi
    echo "$s $full $band" >>"$out/rows"
done
awk '{
    printf "| %s | %\047d | %\047d | %.3f |\n", $1, $2, $3, $3 / $2
    f += $2; b += $3; if ($3 / $2 > worst) {worst = $3 / $2; page = $1}
}
END {printf "| all pages | %\047d | %\047d | %.3f (heaviest ratio: %s %.3f) |\n", f, b, b / f, page, worst}' "$out/rows"
exit "$failed"
