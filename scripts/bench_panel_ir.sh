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

bash scripts/install_deps.sh valgrind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_panel_format >/dev/null
prog="$build/bench/bench_panel_format"

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then mapfile -t cases < <("$prog" --list); fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "Command: scripts/bench_panel_ir.sh $build (g++ $(g++ -dumpfullversion), $(grep -m1 -o 'avx2' /proc/cpuinfo || echo 'no avx2'))"
"$prog" --header
for c in "${cases[@]}"; do
    valgrind --tool=callgrind --collect-atstart=no --toggle-collect=bench_panel_measure \
        --callgrind-out-file="$out/$c.cg" "$prog" --count "$c" >"$out/$c.once" 2>"$out/$c.log"
    ir=$(awk '/^summary:/ {print $2; exit}' "$out/$c.cg")
    # The conversion under callgrind must write what the native one writes.
    native=$("$prog" --count "$c")
    if [ "$native" != "$(cat "$out/$c.once")" ]; then
        echo "case $c: checksum under callgrind differs from the native run" >&2
        exit 1
    fi
    "$prog" --row "$c" "$ir"
done
