#!/usr/bin/env bash
# Times tools/imgconv on an 800 x 480 RGBA PNG of noise and gradients (made here with Python's
# zlib, so it compresses little and decodes like a photograph): three runs for each layout.
#
#   scripts/bench_imgconv.sh [build-dir]   # default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 - "$out/photo.png" <<'PY'
import random, struct, sys, zlib
w, h = 800, 480
random.seed(1)
rows = bytearray()
for y in range(h):
    rows.append(0)
    for x in range(w):
        n = random.randrange(32)
        rows += bytes(((x * 255 // w) ^ n, (y * 255 // h) ^ n, (x + y) & 255, (x * 3 + n) & 255))
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
for bpp in 32 24 16; do
    for i in 1 2 3; do
        start=$(date +%s.%N)
        "$build/tools/imgconv/imgconv" --bpp "$bpp" --out "$out/photo.cpp" "$out/photo.png"
        end=$(date +%s.%N)
        printf 'imgconv 800 x 480 RGBA to %s bpp: %.3f s, %s bytes of source\n' "$bpp" "$(awk "BEGIN { print $end - $start }")" "$(stat -c %s "$out/photo.cpp")"
    done
done
