#!/usr/bin/env bash
# The instruction-counted scenes of bench/scenes on the Cortex-M4: firmware/scenes_main.cpp with
# the library, the demonstration and the bare-metal port, built at -O2 and at -Os for QEMU's
# mps2-an386 board, each scene run in a QEMU of its own with -icount shift=0 (one instruction per
# nanosecond; the firmware reads SysTick around the refresh, so counts are multiples of 40).
# Prints the instructions of one refresh per scene at both levels and fails when a run fails or
# a frame's checksum is not the one the host pinned (bench/scenes/scene_checksums.h).
#
#   scripts/scenes_cortex_m.sh [SCENE...]     every scene by default; JOBS sets the parallelism
#
# Each level also runs the firmware's checks of the library's Cortex-M kernels (firmware/kernel_checks.cpp):
# fills, copies and the blend against plain code, which no host test can run.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/install_deps.sh gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib libnewlib-arm-none-eabi qemu-system-arm
. scripts/lib_sources.sh

out=build-cortex-m-scenes
jobs="${JOBS:-$(nproc)}"
levels=(O2 Os)
rm -rf "$out"
for l in "${levels[@]}"; do mkdir -p "$out/$l"; done

sources=($(gui_lib_sources) demo/demo_shell.cpp demo/demo_pages.cpp port/baremetal/gui_baremetal_sys.cpp
    port/baremetal/gui_baremetal_lcd.cpp port/baremetal/gui_baremetal_cortex_m.cpp firmware/startup_cortex_m.cpp
    firmware/scenes_main.cpp firmware/kernel_checks.cpp)
# The compiler and flags of scripts/test_cortex_m.sh, at each level; the scenes' static strings
# and lists register their destructors with atexit, as no start-up file defines __dso_handle.
cpu=(-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16)
cxx=(arm-none-eabi-g++ "${cpu[@]}" -ffunction-sections -fdata-sections -std=c++20 -g -Wall -Wextra -fno-exceptions
    -fno-rtti -fno-threadsafe-statics -ffp-contract=off -fno-use-cxa-atexit -Wno-psabi "${GUI_INCLUDE_FLAGS[@]}" -Iport/baremetal -Iport/common
    -Idemo -Ibench/scenes -Ifirmware)
export cxx_s="${cxx[*]}"
for l in "${levels[@]}"; do
    for f in "${sources[@]}"; do echo "-$l $f $out/$l/$(basename "$f" .cpp).o"; done
done | xargs -P "$jobs" -L 1 bash -c 'read -r -a cxx <<<"$cxx_s"; "${cxx[@]}" "$1" -c "$2" -o "$3"' _

nano_libs=(-Wl,--start-group -lstdc++_nano -lsupc++_nano -lm -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
for l in "${levels[@]}"; do
    # The scenes' lists and texts live on the C library's heap (the library's own heap is apart).
    arm-none-eabi-g++ "${cpu[@]}" -nostartfiles -nodefaultlibs -Wl,--defsym=C_HEAP_SIZE=65536 \
        -Wl,--gc-sections -Wl,-T,firmware/mps2_an386.ld "$out/$l"/*.o "${nano_libs[@]}" -o "$out/gui_scenes_$l.elf"
done

run() {  # run <level> <scene|-> <output>
    local arg=()
    [ "$2" != - ] && arg=(",arg=$2")
    timeout 300 qemu-system-arm -M mps2-an386 -nographic -monitor none -serial none \
        -semihosting-config "enable=on,target=native,arg=gui_scenes${arg[*]}" -icount shift=0,sleep=off \
        -kernel "$out/gui_scenes_$1.elf" >"$3" 2>&1
}
export -f run
export out

scenes=("$@")
if [ ${#scenes[@]} -eq 0 ]; then
    run Os - "$out/list.out"
    read -r -a scenes <<<"$(sed -n 's/^scenes //p' "$out/list.out")"
fi
for l in "${levels[@]}"; do
    echo "$l checks $out/$l/checks.out"  # the kernels' own checks first: the longest run
    for s in "${scenes[@]}"; do echo "$l $s $out/$l/$s.out"; done
done | xargs -P "$jobs" -L 1 bash -c 'run "$@" || echo "exit status $?" >>"$3"' _

failed=0
for l in "${levels[@]}"; do
    f="$out/$l/checks.out"
    if ! grep -q '^target result pass$' "$f" || grep -q '^exit status' "$f"; then
        echo "FAILED: the Cortex-M kernels' checks at -$l (see $f):" >&2
        sed 's/^/  /' "$f" >&2
        failed=1
    fi
    echo "at -$l: $(grep -c '^target check .* ok$' "$f") checks of the kernels passed;$(sed -n 's/^measure / /p' "$f")"
done
echo "Scenes on the Cortex-M4 (QEMU mps2-an386, -icount shift=0; instructions of one refresh):"
echo "| scene | -O2 | per unit | -Os | per unit |"
echo "|---|---|---|---|---|"
for s in "${scenes[@]}"; do
    row="$s"
    for l in "${levels[@]}"; do
        f="$out/$l/$s.out"
        line=$(grep "^scene $s instructions " "$f" || true)
        if [ -z "$line" ] || ! grep -q ' pinned ok ' <<<"$line" || grep -q '^exit status' "$f"; then
            echo "FAILED: scene $s at -$l (see $f):" >&2
            sed 's/^/  /' "$f" >&2
            failed=1
            row="$row | - | -"
            continue
        fi
        row="$row | $(awk 'function grouped(v,  s, r) {
                s = sprintf("%d", v); r = ""
                while (length(s) > 3) { r = "," substr(s, length(s) - 2) r; s = substr(s, 1, length(s) - 3) }
                return s r
            }
            { n = $4; u = $10; unit = $11; for (i = 12; i <= NF; i++) unit = unit " " $i
              per = n / u; shown = (per >= 100) ? grouped(per + 0.5) : sprintf("%.2f", per)
              printf "%s | %s per %s", grouped(n), shown, unit }' <<<"$line")"
    done
    echo "| $row |"
done
for l in "${levels[@]}"; do
    f="$out/$l/${scenes[0]}.out"
    grep -q '^limit memset' "$f" || continue
    printf 'at -%s: memset of a frame (newlib-nano) %s instructions, memcpy %s\n' "$l" \
        "$(awk '/^limit memset/ {print $4}' "$f")" "$(awk '/^limit memcpy/ {print $4}' "$f")"
done
[ "$failed" -eq 0 ] && echo "every frame's checksum is the host's (bench/scenes/scene_checksums.h)"
echo "scenes_cortex_m.sh took $(($(date +%s) - started)) s"
exit "$failed"
