#!/usr/bin/env bash
# Builds the firmware for QEMU's mps2-an386 board (Cortex-M4, -Os, hard float) and its host twin
# (32-bit x86: the same scenario on the same bare-metal port), runs the firmware under QEMU and
# fails when its lines (the OS layer's checks, one checksum per frame shown, the heap figures)
# or its exit status differ from the host's, or when a check of its own fails. Then prints what
# the firmware keeps in flash and RAM by group, and the instructions of each full-page redraw
# (QEMU with -icount shift=0 runs one instruction per nanosecond of virtual time). Last, the
# instruction-counted scenes of bench/scenes on their own firmware (scripts/scenes_cortex_m.sh).
#
#   scripts/test_cortex_m.sh          # installs the cross compiler, newlib and QEMU when missing
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/install_deps.sh gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib libnewlib-arm-none-eabi \
    qemu-system-arm g++-multilib
. scripts/lib_sources.sh

out=build-cortex-m
jobs="${JOBS:-$(nproc)}"
rm -rf "$out"
mkdir -p "$out"/arm/{lib,fonts,demo,port,firmware} "$out"/host

demo_sources=(demo/demo_shell.cpp demo/demo_pages.cpp)
port_sources=(port/baremetal/gui_baremetal_sys.cpp port/baremetal/gui_baremetal_lcd.cpp)
includes=("${GUI_INCLUDE_FLAGS[@]}" -Iport/baremetal -Iport/common -Idemo -Ifirmware)
# Floating point the same on both: no fused multiply-add on the Cortex-M4, SSE instead of x87 on x86.
common=(-std=c++20 -g -Wall -Wextra -fno-exceptions -fno-rtti -fno-threadsafe-statics -ffp-contract=off "${includes[@]}")
cpu=(-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16)
arm_cxx=(arm-none-eabi-g++ "${cpu[@]}" -Os -ffunction-sections -fdata-sections "${common[@]}")
host_cxx=(g++ -m32 -msse2 -mfpmath=sse -O2 "${common[@]}")

# One "source object [extra flags]" line per compilation, run by xargs in parallel. Every object
# is rebuilt on every run, so no stale object can stand in for a changed header.
{
    for f in $(gui_lib_sources); do
        case "$f" in fonts/*) g=fonts ;; *) g=lib ;; esac
        echo "arm $f $out/arm/$g/$(basename "$f" .cpp).o"
        echo "host $f $out/host/$(basename "$f" .cpp).o"
    done
    for f in "${demo_sources[@]}"; do
        echo "arm $f $out/arm/demo/$(basename "$f" .cpp).o"
        echo "host $f $out/host/$(basename "$f" .cpp).o"
    done
    for f in "${port_sources[@]}" port/baremetal/gui_baremetal_cortex_m.cpp; do
        echo "arm $f $out/arm/port/$(basename "$f" .cpp).o -Werror"
    done
    for f in "${port_sources[@]}" port/baremetal/gui_baremetal_host.cpp; do
        echo "host $f $out/host/$(basename "$f" .cpp).o -Werror"
    done
    for f in firmware/scenario.cpp firmware/main_mps2_an386.cpp firmware/startup_cortex_m.cpp firmware/panel_formats.cpp; do
        echo "arm $f $out/arm/firmware/$(basename "$f" .cpp).o -Werror"
    done
    for f in firmware/scenario.cpp firmware/main_host.cpp; do
        echo "host $f $out/host/$(basename "$f" .cpp).o -Werror"
    done
} >"$out/compile.list"

compile_one() {  # compile_one <arm|host> <source> <object> [flags...]
    local target=$1 src=$2 obj=$3
    shift 3
    if [ "$target" = arm ]; then "${arm_cxx[@]}" "$@" -c "$src" -o "$obj"; else "${host_cxx[@]}" "$@" -c "$src" -o "$obj"; fi
}
export -f compile_one
export arm_cxx_s="${arm_cxx[*]}" host_cxx_s="${host_cxx[*]}"
# xargs runs a fresh bash that cannot see the arrays: rebuild them from the exported strings.
xargs -P "$jobs" -L 1 bash -c 'read -r -a arm_cxx <<<"$arm_cxx_s"; read -r -a host_cxx <<<"$host_cxx_s"; compile_one "$@"' _ \
    <"$out/compile.list"

# newlib-nano and its semihosting system layer (rdimon), named directly; firmware/ has its own
# start-up code.
nano_libs=(-Wl,--start-group -lstdc++_nano -lsupc++_nano -lm -lc_nano -lrdimon_nano -lgcc -Wl,--end-group)
arm-none-eabi-g++ "${cpu[@]}" -nostartfiles -nodefaultlibs -Wl,--gc-sections \
    -Wl,-T,firmware/mps2_an386.ld -Wl,-Map,"$out/gui_firmware.map" \
    "$out"/arm/lib/*.o "$out"/arm/fonts/*.o "$out"/arm/demo/*.o "$out"/arm/port/*.o "$out"/arm/firmware/*.o \
    "${nano_libs[@]}" -o "$out/gui_firmware.elf"
g++ -m32 "$out"/host/*.o -o "$out/scenario_host"

# ---- Run both --------------------------------------------------------------------------------------
host_status=0
"$out/scenario_host" >"$out/host.out" || host_status=$?
fw_status=0
timeout 120 qemu-system-arm -M mps2-an386 -nographic -monitor none -serial none \
    -semihosting-config enable=on,target=native -icount shift=0,sleep=off \
    -kernel "$out/gui_firmware.elf" >"$out/firmware.out" || fw_status=$?

failed=0
if ! diff <(grep -v -e '^measure ' -e '^target ' "$out/firmware.out") "$out/host.out" >"$out/diff.out"; then
    echo "FAILED: the firmware's lines differ from the host's (< firmware, > host):"
    head -n 40 "$out/diff.out"
    failed=1
fi
if [ "$host_status" -ne 0 ] || [ "$fw_status" -ne 0 ]; then
    echo "FAILED: exit status host $host_status, firmware $fw_status (both must be 0)"
    grep -h -e 'FAILED' -e '^fault' "$out/host.out" "$out/firmware.out" || true
    failed=1
fi
grep -q '^target result pass$' "$out/firmware.out" || { echo "FAILED: the firmware's own checks did not pass"; failed=1; }

# ---- Figures ---------------------------------------------------------------------------------------
frames=$(grep -c '^frame ' "$out/host.out" || true)
checks=$(grep -c '^check .* ok$' "$out/host.out" || true)
target_checks=$(grep -c '^target check .* ok$' "$out/firmware.out" || true)
echo "Cortex-M4 under QEMU: $frames frames and the heap figures equal the host's; $checks checks on both, $target_checks on the target"
grep '^heap ' "$out/firmware.out" | sed 's/^/  /'
echo "Instructions per full redraw (the menu and one page; the keyboard; a dialog, opaque and blended):"
grep '^measure redraw ' "$out/firmware.out" | awk '{printf "  %-26s %10d\n", $3, $5}
    $3 ~ /^page-/ && $5 > max {max = $5; page = $3}
    END {printf "  heaviest page: %s, %d instructions\n", page, max}'
grep '^measure ' "$out/firmware.out" | grep -v '^measure redraw ' | sed 's/^measure /  /'
echo "Firmware image after garbage collection, bytes:"
awk -f firmware/map_sizes.awk "$out/gui_firmware.map" >"$out/sizes.txt"
sed -n '1,/^apart/s/^/  /p' "$out/sizes.txt"
echo "  (the library by object: $out/sizes.txt)"
# The scenes of bench/scenes on the target: their own firmware, at -O2 and -Os.
scripts/scenes_cortex_m.sh | sed 's/^/  /' || failed=1
echo "test_cortex_m.sh took $(($(date +%s) - started)) s"
exit "$failed"
