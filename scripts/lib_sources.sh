# The library's source folders and include paths, for the scripts that compile it outside CMake
# (scripts/size_cortex_m.sh, scripts/test_cortex_m.sh). CMake's gui target reads the same folders
# from this file. Source it: `. scripts/lib_sources.sh`.
GUI_SOURCE_DIRS=(src/gui src/widget fonts)
# The library's own headers, shared by its sources (and its tests), never installed.
GUI_INTERNAL_DIRS=(src/gui/internal src/widget/internal)
GUI_INCLUDE_FLAGS=()
for d in "${GUI_SOURCE_DIRS[@]}" "${GUI_INTERNAL_DIRS[@]}"; do GUI_INCLUDE_FLAGS+=("-I$d"); done
# Every library source file, one per line.
gui_lib_sources() {
    local d
    for d in "${GUI_SOURCE_DIRS[@]}"; do ls "$d"/*.cpp; done
}
