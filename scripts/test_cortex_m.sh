#!/usr/bin/env bash
# Builds the firmware for QEMU's mps2-an386 board (Cortex-M4, -Os, hard float) and its host twin
# (32-bit x86: the same scenario on the same bare-metal port), runs the firmware under QEMU and
# fails when its lines (the OS layer's checks, one checksum per frame shown, the heap figures)
# or its exit status differ from the host's, or when a check of its own fails. Then prints what
# the firmware keeps in flash and RAM by group, and the instructions of each full-page redraw
# (QEMU with -icount shift=0 runs one instruction per nanosecond of virtual time). Last, the
# instruction-counted scenes of bench/scenes on their own firmware (scripts/scenes_cortex_m.sh).
#
# The panel firmware (firmware/panel_board.h) runs the demonstration again on a 320 x 240 RGB565
# panel that keeps its own picture, in band mode through one 1/10-screen band buffer: its lines
# (one panel checksum per frame, the heap figures) must equal its host twin's, and its frames
# those of the same firmware built with two full frames. It prints the RAM it took and the
# instructions of each full redraw in both modes.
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
mkdir -p "$out"/arm/{lib,fonts,demo,port,firmware/panel,firmware/panel-full} "$out"/host/panel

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
    for f in firmware/panel_board.cpp firmware/main_mps2_an386_panel.cpp; do
        echo "arm $f $out/arm/firmware/panel/$(basename "$f" .cpp).o -Werror"
        echo "arm $f $out/arm/firmware/panel-full/$(basename "$f" .cpp).o -Werror -DPANEL_FULL_FRAME=1"
    done
    for f in firmware/panel_board.cpp firmware/main_host_panel.cpp; do
        echo "host $f $out/host/panel/$(basename "$f" .cpp).o -Werror"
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
# The panel firmware, in band mode and with full frames: the same objects but its own board and main.
for variant in panel panel-full; do
    arm-none-eabi-g++ "${cpu[@]}" -nostartfiles -nodefaultlibs -Wl,--gc-sections \
        -Wl,-T,firmware/mps2_an386.ld -Wl,-Map,"$out/gui_firmware_$variant.map" \
        "$out"/arm/lib/*.o "$out"/arm/fonts/*.o "$out"/arm/demo/*.o "$out"/arm/port/*.o \
        "$out"/arm/firmware/scenario.o "$out"/arm/firmware/startup_cortex_m.o "$out"/arm/firmware/$variant/*.o \
        "${nano_libs[@]}" -o "$out/gui_firmware_$variant.elf"
done
g++ -m32 $(ls "$out"/host/*.o | grep -v '/main_host\.o$') "$out"/host/panel/*.o -o "$out/panel_host"

# ---- Run both --------------------------------------------------------------------------------------
host_status=0
"$out/scenario_host" >"$out/host.out" || host_status=$?
fw_status=0
run_qemu() {  # run_qemu <elf> <output>
    timeout 120 qemu-system-arm -M mps2-an386 -nographic -monitor none -serial none \
        -semihosting-config enable=on,target=native -icount shift=0,sleep=off -kernel "$1" >"$2"
}
run_qemu "$out/gui_firmware.elf" "$out/firmware.out" || fw_status=$?
panel_host_status=0
"$out/panel_host" >"$out/panel_host.out" || panel_host_status=$?
panel_status=0
run_qemu "$out/gui_firmware_panel.elf" "$out/panel.out" || panel_status=$?
panel_full_status=0
run_qemu "$out/gui_firmware_panel-full.elf" "$out/panel-full.out" || panel_full_status=$?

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
if ! diff <(grep -v '^measure ' "$out/panel.out") "$out/panel_host.out" >"$out/panel_diff.out"; then
    echo "FAILED: the panel firmware's lines differ from its host twin's (< firmware, > host):"
    head -n 40 "$out/panel_diff.out"
    failed=1
fi
# With full frames the heap's low mark differs (a translucent widget's layer is the widget, not a band).
if ! diff <(grep -v -e '^measure ' -e '^heap ' "$out/panel-full.out") <(grep -v -e '^measure ' -e '^heap ' "$out/panel.out") \
    >"$out/panel_modes_diff.out"; then
    echo "FAILED: the panel shows other pictures with full frames than in band mode (< full frames, > bands):"
    head -n 40 "$out/panel_modes_diff.out"
    failed=1
fi
if [ "$panel_host_status" -ne 0 ] || [ "$panel_status" -ne 0 ] || [ "$panel_full_status" -ne 0 ]; then
    echo "FAILED: exit status of the panel scenario: host $panel_host_status, firmware $panel_status," \
        "with full frames $panel_full_status (all must be 0)"
    grep -h -e 'FAILED' -e '^fault' "$out/panel_host.out" "$out/panel.out" "$out/panel-full.out" || true
    failed=1
fi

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

panel_frames=$(grep -c '^frame ' "$out/panel_host.out" || true)
panel_checks=$(grep -c '^check .* ok$' "$out/panel_host.out" || true)
echo "Panel firmware (320 x 240 RGB565, band mode, one band buffer of $((320 * 24 * 4)) bytes): $panel_frames panel" \
    "checksums and the heap figures equal the host's and the full-frame build's; $panel_checks checks"
echo "  RAM of the MCU, bytes (the panel's picture memory is the panel's):"
grep '^measure ram ' "$out/panel.out" | sed 's/^measure ram /    /'
# The same without the translucent dialog at the end: the heap's low mark before it ("heap input").
awk '$1 == "measure" && $3 == "heap-high-water" {region = $6; heap = $4}
     $1 == "measure" && $3 == "total" {total = $4}
     $1 == "heap" && $2 == "input" {low = $6}
     END {early = region - low; printf "    before the translucent dialog (every page, the taps, the keyboard): heap-high-water %d, total %d\n", early, total - heap + early}' \
    "$out/panel.out"
echo "  Instructions per full redraw: band mode, with full frames, ratio; each with the flush apart" \
    "(band mode: conversion to RGB565 and the write into the panel model)"
join <(grep '^measure redraw ' "$out/panel.out" | awk '{print NR, $3, $5, $7}' | sort -k1,1) \
    <(grep '^measure redraw ' "$out/panel-full.out" | awk '{print NR, $3, $5, $7}' | sort -k1,1) |
    sort -n | awk '{
        band = $3 - $4; full = $6 - $7
        printf "    %-22s bands %9d (flush %7d)  full %9d (flush %7d)  drawing %.3f, with the flush %.3f\n",
            $2, $3, $4, $6, $7, band / full, $3 / $6
        if ($2 ~ /^page-/) {bs += band; fs += full; bt += $3; ft += $6}
    }
    END {printf "    all pages: drawing %.3f, with the flush %.3f\n", bs / fs, bt / ft}'
awk -f firmware/map_sizes.awk "$out/gui_firmware_panel.map" >"$out/sizes_panel.txt"
echo "  Panel firmware image after garbage collection, bytes:"
sed -n '1,/^apart/s/^/    /p' "$out/sizes_panel.txt"

# The scenes of bench/scenes on the target: their own firmware, at -O2 and -Os.
scripts/scenes_cortex_m.sh | sed 's/^/  /' || failed=1
echo "test_cortex_m.sh took $(($(date +%s) - started)) s"
exit "$failed"
