#!/usr/bin/env bash
# Instructions per pixel of the panel-format converters on this host, counted by callgrind: one
# conversion per case inside bench_panel_measure (bench/bench_panel_format.cpp), after a warm-up.
# Prints the table of docs/PERFORMANCE.md ("Panel formats").
#
#   scripts/bench_panel_ir.sh [BUILD_DIR] [CASE...]     default build-perf (Release), every case
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-perf}
shift || true

. scripts/callgrind_count.sh
prog=$(bench_program "$build" bench_panel_format)

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then mapfile -t cases < <("$prog" --list); fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "Command: scripts/bench_panel_ir.sh $build (g++ $(g++ -dumpfullversion), $(grep -m1 -o 'avx2' /proc/cpuinfo || echo 'no avx2'))"
"$prog" --header
for c in "${cases[@]}"; do
    ir=$(callgrind_ir bench_panel_measure "$out/$c" "$prog" --count "$c")
    # The conversion under callgrind must write what the native one writes.
    native=$("$prog" --count "$c")
    if [ "$native" != "$(cat "$out/$c.once")" ]; then
        echo "case $c: checksum under callgrind differs from the native run" >&2
        exit 1
    fi
    "$prog" --row "$c" "$ir"
done
