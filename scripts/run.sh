#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the PC Simulator with the given
# options (none: the plain simulator).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh g++ cmake make pkg-config libsdl2-dev libpng-dev  # libpng: the screenshot key

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target pc_simulator -j"${JOBS:-$(nproc)}"
exec build-release/pc_simulator "$@"  # options go to the simulator (--help lists them)
