#!/usr/bin/env bash
# Instructions of a full redraw of every demonstration page in band mode (one band buffer of 1/10
# of the screen) against full-frame mode, counted by callgrind in the instruction-counted scenes
# (bench/scenes): the same refresh, the same page, on the same display. Band mode is given twice:
# the library's work alone, and with the headless port's flush, the copy of each band into its
# panel memory (gui_headless_panel_flush, inclusive; on a board that is the panel's transfer).
# Prints a table for docs/PERFORMANCE.md and fails when a page's picture differs between the modes.
#
#   scripts/bench_band_ir.sh [BUILD_DIR] [WxH] [ROWS]    default build-perf (Release), 800x480,
#                                                          ROWS = a tenth of the height
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-perf}
size=${2:-800x480}
height=${size#*x}
rows=${3:-$((height / 10))}

. scripts/callgrind_count.sh
prog=$(bench_program "$build" bench_scenes)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count() {  # count <scene> <output name> [display options]: "instructions flush-instructions"
    local scene=$1 name=$2
    shift 2
    local total flush
    total=$(callgrind_ir bench_scene_measure "$out/$name" "$prog" "$@" --once "$scene")
    flush=$(callgrind_annotate --inclusive=yes "$out/$name.cg" 2>/dev/null |
        awk '/gui_headless_panel_flush/ && !seen {gsub(",", "", $1); print $1; seen = 1}')
    echo "$total ${flush:-0}"
}

echo "Command: scripts/bench_band_ir.sh $build $size $rows (g++ $(g++ -dumpfullversion))"
echo
echo "| page | full frames | bands of $rows rows: the library | ratio | with the panel write | ratio |"
echo "|---|---|---|---|---|---|"
failed=0
: >"$out/rows"
mapfile -t pages < <("$prog" --list | grep '^demo-')
for s in "${pages[@]}"; do
    read -r full _ < <(count "$s" "$s.full" --size "$size")
    read -r band flush < <(count "$s" "$s.band" --size "$size" --band "$rows")
    read -r full_sum _ <"$out/$s.full.once"
    read -r band_sum _ <"$out/$s.band.once"
    if [ "$full_sum" != "$band_sum" ]; then
        echo "page $s: band mode shows $band_sum, full frames $full_sum" >&2
        failed=1
    fi
    echo "$s $full $((band - flush)) $band" >>"$out/rows"
done
awk 'function g(v,    s, out) {s = sprintf("%d", v); out = ""; while (length(s) > 3) {out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3)}; return s out}
{
    printf "| %s | %s | %s | %.3f | %s | %.3f |\n", $1, g($2), g($3), $3 / $2, g($4), $4 / $2
    f += $2; l += $3; b += $4; if ($3 / $2 > worst) {worst = $3 / $2; page = $1}
}
END {printf "| all pages | %s | %s | %.3f (heaviest: %s %.3f) | %s | %.3f |\n", g(f), g(l), l / f, page, worst, g(b), b / f}' "$out/rows"
exit "$failed"
