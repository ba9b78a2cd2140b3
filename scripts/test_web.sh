#!/usr/bin/env bash
# The web page in a real browser: builds the page (scripts/build_web.sh) and the headless port's
# reference program, then runs tests/web/browser_test.mjs against the page served on 127.0.0.1 in
# Debian's headless Chromium. Installs emscripten and chromium when missing. Passes with a
# SKIPPED line where Chromium cannot start; fails on any other problem.
#
#   scripts/test_web.sh [build dir]     # the CMake build holding web_reference (default: build)
#   GUI_WEB_SHOTS=DIR scripts/test_web.sh   # also saves screenshots of the page into DIR
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
build="${1:-build}"

scripts/install_deps.sh emscripten chromium nodejs g++ cmake make pkg-config libpng-dev libgtest-dev
scripts/build_web.sh
if [ ! -x "$build/tests/web/web_reference" ]; then
    cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target web_reference

# The test ends Chromium itself, also on a failure; the outer time-out is the last resort.
timeout -k 10 240 node tests/web/browser_test.mjs build-web "$build/tests/web/web_reference" ${GUI_WEB_SHOTS:+"$GUI_WEB_SHOTS"}
echo "test_web.sh took $(($(date +%s) - started)) s"
