#!/usr/bin/env bash
# Where the instructions of one scene's refresh go on the Cortex-M4: QEMU runs the scenes
# firmware one instruction per translation block and logs each with its function's name; the
# instructions between scenes_measure_begin and scenes_measure_end are counted per function.
# A development tool (a scene's trace takes seconds to minutes); the counts include QEMU's view of
# the SysTick interrupt, so the total is the refresh's count of scripts/scenes_cortex_m.sh within
# a few instructions.
#
#   scripts/profile_cortex_m.sh SCENE [O2|Os] [ROWS]     default -O2, the 25 heaviest functions
set -euo pipefail
cd "$(dirname "$0")/.."
scene=${1:?usage: scripts/profile_cortex_m.sh SCENE [O2|Os] [ROWS]}
level=${2:-O2}
rows=${3:-25}
elf=build-cortex-m-scenes/gui_scenes_$level.elf
[ -f "$elf" ] || scripts/scenes_cortex_m.sh "$scene" >/dev/null

# The log goes to stderr; the firmware's own lines to stdout, dropped here.
timeout 600 qemu-system-arm -M mps2-an386 -nographic -monitor none -serial none \
    -semihosting-config "enable=on,target=native,arg=gui_scenes,arg=$scene" -icount shift=0,sleep=off \
    -singlestep -d exec,nochain -kernel "$elf" 2>&1 >/dev/null |
    awk -v rows="$rows" -v scene="$scene" -v level="$level" '
        $1 == "Trace" {
            f = $NF
            if (f == "scenes_measure_begin") { on = 1; next }
            if (f == "scenes_measure_end") { on = 0; next }
            if (on) { n[f]++; total++ }
        }
        END {
            printf "scene %s at -%s: %d instructions traced\n", scene, level, total
            for (f in n) printf "%10d %5.1f %%  %s\n", n[f], 100 * n[f] / total, f | "sort -rn | head -n " rows " | c++filt"
        }'
