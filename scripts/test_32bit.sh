#!/usr/bin/env bash
# Builds the library and its foundation tests (allocator, lists, UTF-8) as 32-bit x86 programs and
# runs them, so the allocator's 32-bit figures (8-byte header, 4-byte alignment, a 4 MiB region
# giving 4,194,296 free bytes) are checked where they hold, not only written down. GoogleTest is
# compiled from the sources that libgtest-dev ships. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh g++-multilib libgtest-dev
. scripts/lib_sources.sh

out=build-m32
mkdir -p "$out/obj"
gtest=/usr/src/googletest/googletest
jobs="${JOBS:-$(nproc)}"
cxx=(g++ -m32 -std=c++20 -O1 -g -Wall -Wextra)

compile() {  # compile <source> <object> <flags...>
    local src=$1 obj=$2
    shift 2
    [ "$obj" -nt "$src" ] || "${cxx[@]}" "$@" -c "$src" -o "$obj"
}
export -f compile 2>/dev/null || true

# GoogleTest once.
compile "$gtest/src/gtest-all.cc" "$out/gtest-all.o" -I"$gtest/include" -I"$gtest"
compile "$gtest/src/gtest_main.cc" "$out/gtest_main.o" -I"$gtest/include"

# The library as an archive, so each test pulls in only what it uses.
lib_flags=(-fno-exceptions -fno-rtti "${GUI_INCLUDE_FLAGS[@]}")
pids=()
for f in $(gui_lib_sources); do
    compile "$f" "$out/obj/$(basename "$f" .cpp).o" "${lib_flags[@]}" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for pid in "${pids[@]}"; do wait "$pid"; done
rm -f "$out/libgui.a"
ar rcs "$out/libgui.a" "$out"/obj/*.o

# Each case in a fresh process, as ctest runs them: the heap's regions are assigned once per process.
passed=0 failed=0
for t in tests/foundations/*_test.cpp; do
    name=$(basename "$t" .cpp)
    "${cxx[@]}" "${GUI_INCLUDE_FLAGS[@]}" -I"$gtest/include" "$t" "$out/gtest_main.o" "$out/gtest-all.o" \
        "$out/libgui.a" -lpthread -o "$out/$name"
    suite=""
    while IFS= read -r line; do
        case "$line" in
            " "*) ;;
            *) suite=${line%% *}; continue ;;
        esac
        case_name=${line#  }
        case_name=${case_name%% *}
        if "$out/$name" --gtest_filter="$suite$case_name" >"$out/last.log" 2>&1; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            echo "FAILED (32-bit): $suite$case_name"
            cat "$out/last.log"
        fi
    done < <("$out/$name" --gtest_list_tests)
done
echo "32-bit foundation tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
