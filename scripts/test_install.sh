#!/usr/bin/env bash
# Installs the library into a temporary prefix and builds a user's project against it twice: with
# find_package(gui) on the installed tree, and with add_subdirectory on the source tree. Runs both
# programs (each starts the library and checks that its button is drawn). Checks that the
# installed headers are exactly the application's, kind author's and port's sets (each compiling
# alone, no internal header reachable). Then builds examples/
# against the installed tree (the picture example runs the installed imgconv and fontconv), runs
# each, and compares its screen with tests/install/example_checksums. Exits non-zero on failure.
#
#   scripts/test_install.sh [build-dir]   # default: build (configured and built by scripts/test.sh)
#
# With --cortex-m, installs a cross build for the Cortex-M4 (cmake/arm-none-eabi.cmake) and builds
# a user's board project against it with the same toolchain file (gui::gui, gui::port_baremetal):
# it must link into an ARM program.
#
#   scripts/test_install.sh --cortex-m build-cortex-m/arm
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ "${1:-}" = --cortex-m ]; then
    cmake --install "$2" --prefix "$out/prefix" >/dev/null
    cmake -S tests/install/cortex_m -B "$out/board" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/arm-none-eabi.cmake" \
        -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
    cmake --build "$out/board" -j"${JOBS:-$(nproc)}" >/dev/null
    arm-none-eabi-readelf -h "$out/board/board.elf" | grep -q 'Machine: *ARM' ||
        { echo "FAILED: the board project did not link into an ARM program"; exit 1; }
    echo "find_package(gui) for the Cortex-M4: board project linked gui::gui and gui::port_baremetal"
    exit 0
fi
build=${1:-build}

cmake --install "$build" --prefix "$out/prefix" >/dev/null
cmake -S tests/install/consumer -B "$out/consumer" -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
cmake --build "$out/consumer" -j"${JOBS:-$(nproc)}" >/dev/null
"$out/consumer/consumer"
echo "find_package(gui): consumer built against the installed tree and ran"

# The installed headers are exactly three sets: what gui.h (applications), gui_widget_kind.h (kind
# authors) and gui_port.h (ports) include, with each installed port's own headers and the block
# operations a RAM display's driver may use (port/common). Each compiles on its own in a user's
# project; none of the internal ones can be included there.
inc="$out/prefix/include/gui"
installed=$(cd "$inc" && ls | sort)
entries="gui.h gui_widget_kind.h gui_port.h"
for h in port/{posix,headless,sdl,baremetal,common}/*.h; do
    [ -f "$inc/${h##*/}" ] && entries+=" ${h##*/}"
done
reached=$(for h in $entries; do
    echo "#include \"$h\"" | ${CXX:-c++} -std=c++20 -MM -I"$inc" -x c++ - || echo "FAILED: $h"
done | tr ' \\' '\n\n' | grep -e '\.h$' -e FAILED | sed 's|.*/||' | sort -u)
if [ "$installed" != "$reached" ]; then
    echo "FAILED: the installed headers are not the three header sets (< installed only, > reached only):" >&2
    diff <(echo "$installed") <(echo "$reached") >&2 || true
    exit 1
fi
internal=$(ls src/*/internal/*.h | sed 's|.*/||' | tr '\n' ';')
cmake -S tests/install/headers -B "$out/headers" -DCMAKE_PREFIX_PATH="$out/prefix" \
    -DGUI_PUBLIC_HEADERS="$(echo $installed | tr ' ' ';')" -DGUI_INTERNAL_HEADERS="$internal" >/dev/null
cmake --build "$out/headers" -j"${JOBS:-$(nproc)}" >/dev/null
echo "headers: $(echo $installed | wc -w) installed, the application, kind and port sets; each compiles alone, none of $(echo "$internal" | tr ';' ' ' | wc -w) internal ones reachable"

cmake -S tests/install/subproject -B "$out/subproject" -DGUI_SOURCE_DIR="$PWD" >/dev/null
cmake --build "$out/subproject" -j"${JOBS:-$(nproc)}" --target consumer >/dev/null
"$out/subproject/consumer"
echo "add_subdirectory: consumer built with the source tree and ran"

cmake -S examples -B "$out/examples" -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
cmake --build "$out/examples" -j"${JOBS:-$(nproc)}" >/dev/null
while read -r name want; do
    case "$name" in "#"* | "") continue ;; esac
    timeout -s KILL 60 "$out/examples/$name/$name" "$out/$name.png"
    got=$(pngtopnm "$out/$name.png" | sha256sum | cut -d' ' -f1)
    if [ "$got" != "$want" ]; then
        echo "example $name: screen $got, expected $want (tests/install/example_checksums)" >&2
        exit 1
    fi
    echo "example $name: built against the installed tree, ran, screen as expected"
done <tests/install/example_checksums
