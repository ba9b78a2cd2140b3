#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, the whole suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, the libFuzzer targets for a fixed number of runs,
# the threaded tests and the simulator's end-to-end tests under ThreadSanitizer, the headless
# suites as a 32-bit program, the Cortex-M4 firmware, and the web page in headless Chromium. JOBS
# sets the parallelism (default: the number of cores). Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

# The font packages are the converter's sources: with them the regeneration test really runs.
scripts/install_deps.sh g++ cmake make pkg-config libsdl2-dev libgtest-dev libgmock-dev \
    libbenchmark-dev libpng-dev libfreetype-dev xvfb xauth xdotool x11-apps x11-utils netpbm \
    fonts-liberation2 fonts-liberation fonts-crosextra-carlito fonts-comic-neue fonts-font-awesome fonts-roboto \
    gcc-arm-none-eabi libstdc++-arm-none-eabi-newlib libnewlib-arm-none-eabi qemu-system-arm \
    emscripten chromium nodejs

JOBS="${JOBS:-$(nproc)}"
export JOBS

echo "== plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS"
ctest --test-dir build --output-on-failure -j"$JOBS"

echo "== install: a user's project with find_package(gui) and with add_subdirectory"
scripts/test_install.sh build

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DGUI_SANITIZE=address >/dev/null
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$JOBS" -LE e2e

echo "== libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer), a fixed number of runs each"
scripts/fuzz.sh --ci

echo "== ThreadSanitizer (threaded tests, and the simulator end to end)"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DGUI_SANITIZE=thread >/dev/null
tsan_targets="pc_simulator $(for f in tests/threaded/*_test.cpp tests/e2e/*_app.cpp; do basename "$f" .cpp; done)"
# shellcheck disable=SC2086  # one target name per word
cmake --build build-tsan -j"$JOBS" --target $tsan_targets
# A race report ends the program at once, which fails its test.
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/e2e/tsan.supp" \
    ctest --test-dir build-tsan --output-on-failure -j"$JOBS" -L 'threaded|e2e'

echo "== 32-bit: the headless suites as 32-bit programs (4-byte pointers, the allocator's 32-bit figures)"
scripts/test_32bit.sh

echo "== Cortex-M4 firmware under QEMU (frames, heap and exit status against the host)"
scripts/test_cortex_m.sh

echo "== the web page: WebAssembly build, headless Chromium against the headless port's pictures"
scripts/test_web.sh build

echo "== all tests passed"
