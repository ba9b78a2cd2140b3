#!/usr/bin/env bash
# Prints the colour of one pixel of the X screen as RRGGBB (hex, no prefix).
#
#   screen_pixel.sh <x> <y> [capture.xwd]
#
# Without a capture file the root window of $DISPLAY is captured now (xwd -root). With one, the
# pixel is read from that earlier capture, so one capture can serve many reads:
#   xwd -root -silent > shot.xwd; screen_pixel.sh 10 10 shot.xwd; screen_pixel.sh 20 20 shot.xwd
# Reads TrueColor captures of 24 or 32 bits per pixel. Exits non-zero on bad input.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
    echo "usage: $0 <x> <y> [capture.xwd]" >&2
    exit 2
fi
x=$1
y=$2

tmp=""
cleanup() { if [ -n "$tmp" ]; then rm -f "$tmp"; fi; }
trap cleanup EXIT
if [ $# -eq 3 ]; then
    file=$3
else
    tmp=$(mktemp)
    file=$tmp
    timeout 20 xwd -root -silent > "$file"
fi

# The header: 25 big-endian 32-bit fields.
read -r -a h <<< "$(od -An -v -tu4 --endian=big -N 100 "$file" | tr -s ' \n' '  ')"
if [ "${#h[@]}" -lt 25 ] || [ "${h[1]}" -ne 7 ]; then
    echo "$0: $file is not an XWD capture" >&2
    exit 1
fi
header_size=${h[0]}
width=${h[4]}
height=${h[5]}
byte_order=${h[7]}     # 0: least significant byte first
bits_per_pixel=${h[11]}
bytes_per_line=${h[12]}
red_mask=${h[14]}
green_mask=${h[15]}
blue_mask=${h[16]}
ncolors=${h[19]}

if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ "$x" -ge "$width" ] || [ "$y" -ge "$height" ]; then
    echo "$0: ($x, $y) is outside the ${width}x${height} screen" >&2
    exit 1
fi
if [ "$bits_per_pixel" -ne 32 ] && [ "$bits_per_pixel" -ne 24 ]; then
    echo "$0: $bits_per_pixel bits per pixel are not supported" >&2
    exit 1
fi

bytes=$((bits_per_pixel / 8))
offset=$((header_size + ncolors * 12 + y * bytes_per_line + x * bytes))
read -r -a b <<< "$(od -An -v -tu1 -j "$offset" -N "$bytes" "$file" | tr -s ' \n' '  ')"
if [ "${#b[@]}" -ne "$bytes" ]; then
    echo "$0: $file is cut short" >&2
    exit 1
fi

pixel=0
for ((i = 0; i < bytes; i++)); do
    if [ "$byte_order" -eq 0 ]; then
        pixel=$((pixel | b[i] << (8 * i)))
    else
        pixel=$(((pixel << 8) | b[i]))
    fi
done

# One colour channel scaled to 8 bits from wherever its mask puts it.
channel() {
    local mask=$1 shift=0
    if [ "$mask" -eq 0 ]; then echo 0; return; fi
    while (((mask >> shift & 1) == 0)); do shift=$((shift + 1)); done
    local max=$((mask >> shift))
    echo $((((pixel & mask) >> shift) * 255 / max))
}
printf '%02X%02X%02X\n' "$(channel "$red_mask")" "$(channel "$green_mask")" "$(channel "$blue_mask")"
