#!/usr/bin/env bash
# Instructions of one refresh per scene, counted by callgrind, and the refresh's time against
# memset of the whole frame in the same run. Prints the table of docs/PERFORMANCE.md.
#
#   scripts/bench_ir.sh [BUILD_DIR] [SCENE...]     default build-perf (Release), every scene
#
# Each scene runs twice: once under callgrind with collection switched on only inside
# bench_scene_measure (exactly one refresh, after the set-up and a warm-up), and once natively
# for the time. Instruction counts do not depend on the machine's load; times do, so only the
# ratio to memset is worth comparing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-perf}
shift || true

. scripts/callgrind_count.sh
prog=$(bench_program "$build" bench_scenes)

scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then mapfile -t scenes < <("$prog" --list); fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo "Command: scripts/bench_ir.sh $build (g++ $(g++ -dumpfullversion), $(nproc) cores)"
"$prog" --header
for s in "${scenes[@]}"; do
    ir=$(callgrind_ir bench_scene_measure "$out/$s" "$prog" --once "$s")
    row=$("$prog" --time "$s" "$ir")
    # The frame under callgrind must be the frame of the native run.
    read -r sum _ <"$out/$s.once"
    case "$row" in
        *"\`$sum\`"*) ;;
        *) echo "scene $s: checksum $sum under callgrind differs from the native run" >&2; exit 1 ;;
    esac
    echo "$row"
done
