#!/usr/bin/env bash
# Builds the demonstration as a web page with Debian's emscripten: build-web/index.html, the
# page glue gui_web.js, and the compiled program gui_demo.js with gui_demo.wasm beside them. The
# library, the demonstration's shell and pages (demo_app's sources), the bare-metal port's OS
# layer and display driver, and the web port; no emscripten ports (nothing is downloaded).
#
#   scripts/build_web.sh          # installs emscripten when missing; JOBS sets the parallelism
#
# Every object is rebuilt on every run, so no stale object can stand in for a changed header.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh emscripten
. scripts/lib_sources.sh
# emcc runs its JavaScript tools with the machine's node; one that is not Debian's finds
# Debian's JavaScript modules (acorn, ...) only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

out=build-web
jobs="${JOBS:-$(nproc)}"
rm -rf "$out"
mkdir -p "$out/obj"

sources=($(gui_lib_sources) demo/demo_shell.cpp demo/demo_pages.cpp
         port/baremetal/gui_baremetal_sys.cpp port/baremetal/gui_baremetal_lcd.cpp port/baremetal/gui_baremetal_host.cpp
         port/web/*.cpp demo/web/main.cpp)
includes=("${GUI_INCLUDE_FLAGS[@]}" -Iport/baremetal -Iport/common -Iport/web -Idemo)
# gui_web_std.h brings the C++20 pieces that emscripten's standard library lacks.
flags=(-std=c++20 -O2 -Wall -Wextra -fno-exceptions -fno-rtti -include port/web/gui_web_std.h "${includes[@]}")

# One "source object" line per compilation, compiled in parallel; object names carry the folder
# so that two sources of one name cannot meet.
for f in "${sources[@]}"; do echo "$f $out/obj/$(echo "${f%.cpp}" | tr / _).o"; done >"$out/compile.list"
export flags_s="${flags[*]}"
xargs -P "$jobs" -L 1 bash -c 'read -r -a flags <<<"$flags_s"; em++ "${flags[@]}" -c "$0" -o "$1"' \
    <"$out/compile.list"

# The page calls these by their C names (Module._gui_web_frame, ...); main runs at load.
exports=_main,_gui_web_width,_gui_web_height,_gui_web_started,_gui_web_frame,_gui_web_pointer,_gui_web_key
exports+=,_gui_web_rgba,_gui_web_dirty,_gui_web_dirty_clear,_gui_web_heap_size,_gui_web_heap_peak
em++ -O2 "$out"/obj/*.o -o "$out/gui_demo.js" \
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS="$exports" -sINCOMING_MODULE_JS_API=arguments,print,printErr,postRun
cp port/web/index.html port/web/gui_web.js "$out/"
echo "build_web.sh: $out/index.html ($(stat -c %s "$out/gui_demo.wasm") bytes of WebAssembly, $(stat -c %s "$out/gui_demo.js") of JavaScript)"
