#!/usr/bin/env bash
# Builds the demonstration's web page and serves it on 127.0.0.1 (port 8080, or the one given),
# printing the address to open in a browser; Ctrl+C ends it. Add ?size=320x240 to the address
# for another display size.
#
#   scripts/run_web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_deps.sh emscripten nodejs
scripts/build_web.sh
exec node scripts/web_server.mjs build-web "${1:-8080}"
