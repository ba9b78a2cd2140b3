#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the PC Simulator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh g++ cmake make pkg-config libsdl2-dev

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-release --target pc_simulator -j"$(nproc)"
exec build-release/pc_simulator
