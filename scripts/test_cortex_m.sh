#!/usr/bin/env bash
# Builds the firmware for QEMU's mps2-an386 board (Cortex-M4, -Os, hard float) and its host twin
# (32-bit x86: the same scenario on the same bare-metal port) with CMake (firmware/CMakeLists.txt),
# links a user's board project against the installed cross build, runs the firmware under QEMU and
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
# instructions of each full redraw in both modes. The same pair built for an 800 x 480 panel (the
# demonstration's own size, bands of 48 rows) must also show the same frames in both modes, and
# prints its instructions as well.
#
#   scripts/test_cortex_m.sh          # installs the cross compiler, newlib and QEMU when missing
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)

scripts/install_deps.sh cmake make gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib libnewlib-arm-none-eabi \
    qemu-system-arm g++-multilib

out=build-cortex-m
jobs="${JOBS:-$(nproc)}"
rm -rf "$out"
mkdir -p "$out"

# Both builds from clean folders with CMake alone: the ARM one with the library's toolchain file
# (-Os, hard float), the host twin as a 32-bit program with SSE floating point. GUI_FIRMWARE keeps
# multiply-adds unfused in both.
cmake -S . -B "$out/arm" -DCMAKE_TOOLCHAIN_FILE=cmake/arm-none-eabi.cmake -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DGUI_FIRMWARE=ON -DGUI_WERROR=ON >"$out/arm-configure.log" || { cat "$out/arm-configure.log"; exit 1; }
cmake -S . -B "$out/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGUI_FIRMWARE=ON -DGUI_HOST_PROGRAMS=OFF \
    -DGUI_PORTS=baremetal -DGUI_WERROR=ON -DCMAKE_C_FLAGS=-m32 "-DCMAKE_CXX_FLAGS=-m32 -msse2 -mfpmath=sse" \
    >"$out/host-configure.log" || { cat "$out/host-configure.log"; exit 1; }
cmake --build "$out/arm" -j"$jobs" >"$out/arm-build.log" || { tail -n 40 "$out/arm-build.log"; exit 1; }
cmake --build "$out/host" -j"$jobs" >"$out/host-build.log" || { tail -n 40 "$out/host-build.log"; exit 1; }
fw="$out/arm/firmware"
host="$out/host/firmware"

# A user's board project: find_package(gui) on the installed cross build, linked for the Cortex-M4.
scripts/test_install.sh --cortex-m "$out/arm"

# ---- Run both --------------------------------------------------------------------------------------
host_status=0
"$host/scenario_host" >"$out/host.out" || host_status=$?
fw_status=0
run_qemu() {  # run_qemu <elf> <output>
    timeout 120 qemu-system-arm -M mps2-an386 -nographic -monitor none -serial none \
        -semihosting-config enable=on,target=native -icount shift=0,sleep=off -kernel "$1" >"$2"
}
run_qemu "$fw/gui_firmware.elf" "$out/firmware.out" || fw_status=$?
panel_host_status=0
"$host/panel_host" >"$out/panel_host.out" || panel_host_status=$?
panel_status=0
run_qemu "$fw/gui_firmware_panel.elf" "$out/panel.out" || panel_status=$?
panel_full_status=0
run_qemu "$fw/gui_firmware_panel-full.elf" "$out/panel-full.out" || panel_full_status=$?
large_status=0
run_qemu "$fw/gui_firmware_panel-800x480.elf" "$out/panel-800x480.out" || large_status=$?
run_qemu "$fw/gui_firmware_panel-800x480-full.elf" "$out/panel-800x480-full.out" || large_status=$?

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
same_pictures() {  # same_pictures <band-mode output> <full-frame output> <panel>
    if ! diff <(grep -v -e '^measure ' -e '^heap ' "$2") <(grep -v -e '^measure ' -e '^heap ' "$1") \
        >"$1.modes_diff"; then
        echo "FAILED: the $3 panel shows other pictures with full frames than in band mode (< full frames, > bands):"
        head -n 40 "$1.modes_diff"
        failed=1
    fi
}
same_pictures "$out/panel.out" "$out/panel-full.out" "320 x 240"
same_pictures "$out/panel-800x480.out" "$out/panel-800x480-full.out" "800 x 480"
if [ "$large_status" -ne 0 ] || ! grep -q '^frame ' "$out/panel-800x480.out"; then
    echo "FAILED: the 800 x 480 panel firmware did not end with status 0 after showing its frames"
    grep -h -e 'FAILED' -e '^fault' "$out/panel-800x480.out" "$out/panel-800x480-full.out" || true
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
awk -f firmware/map_sizes.awk "$fw/gui_firmware.map" >"$out/sizes.txt"
sed -n '1,/^apart/s/^/  /p' "$out/sizes.txt"
echo "  (the library by object: $out/sizes.txt)"
# The documents show these figures; they must be the ones just measured.
if ! scripts/doc_figures.sh --check "$out" >"$out/doc_figures.out"; then
    echo "FAILED: the documents' size figures are stale (scripts/doc_figures.sh --write puts these in):"
    sed 's/^/  /' "$out/doc_figures.out"
    failed=1
fi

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
redraw_ratios() {  # redraw_ratios <band-mode output> <full-frame output>
    join <(grep '^measure redraw ' "$1" | awk '{print NR, $3, $5, $7}' | sort -k1,1) \
        <(grep '^measure redraw ' "$2" | awk '{print NR, $3, $5, $7}' | sort -k1,1) |
        sort -n | awk '{
            band = $3 - $4; full = $6 - $7
            printf "    %-22s bands %9d (flush %7d)  full %9d (flush %7d)  drawing %.3f, with the flush %.3f\n",
                $2, $3, $4, $6, $7, band / full, $3 / $6
            if ($2 ~ /^page-/) {bs += band; fs += full; bt += $3; ft += $6}
        }
        END {printf "    all pages: drawing %.3f, with the flush %.3f\n", bs / fs, bt / ft}'
}
echo "  Instructions per full redraw: band mode, with full frames, ratio; each with the flush apart" \
    "(band mode: conversion to RGB565 and the write into the panel model)"
redraw_ratios "$out/panel.out" "$out/panel-full.out"
echo "  The same on an 800 x 480 panel, the demonstration's own size (one band buffer of $((800 * 48 * 4)) bytes," \
    "$(grep -c '^frame ' "$out/panel-800x480.out" || true) frames equal to full frames):"
redraw_ratios "$out/panel-800x480.out" "$out/panel-800x480-full.out"
awk -f firmware/map_sizes.awk "$fw/gui_firmware_panel.map" >"$out/sizes_panel.txt"
echo "  Panel firmware image after garbage collection, bytes:"
sed -n '1,/^apart/s/^/    /p' "$out/sizes_panel.txt"

# The scenes of bench/scenes on the target: their own firmware, at -O2 and -Os.
scripts/scenes_cortex_m.sh | sed 's/^/  /' || failed=1
echo "test_cortex_m.sh took $(($(date +%s) - started)) s"
exit "$failed"
