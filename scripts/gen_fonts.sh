#!/bin/sh
# Regenerates the built-in fonts (fonts/gui_font_*.cpp) from the Debian font packages named in
# fonts/README.md.
#
#   scripts/gen_fonts.sh [OUT_DIR]      default OUT_DIR: fonts/ of this repository
#
# FONTCONV may name a built converter (e.g. build/tools/fontconv/fontconv); otherwise it is
# compiled from tools/fontconv/fontconv.cpp with FreeType (libfreetype-dev) into a temporary
# directory. Exit status 77: a source font or FreeType is missing (nothing was written).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/fonts}

LIBERATION2=/usr/share/fonts/truetype/liberation2
LIBERATION=/usr/share/fonts/truetype/liberation
SANS_BOLD=$LIBERATION2/LiberationSans-Bold.ttf
NARROW_ITALIC=$LIBERATION/LiberationSansNarrow-Italic.ttf
CARLITO_BOLD=/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf
COMIC_NEUE=/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
FONT_AWESOME=/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf
ROBOTO_ITALIC=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Italic.ttf

for f in "$SANS_BOLD" "$NARROW_ITALIC" "$CARLITO_BOLD" "$COMIC_NEUE" "$FONT_AWESOME" "$ROBOTO_ITALIC"; do
    if [ ! -f "$f" ]; then
        echo "gen_fonts: missing source font $f (see fonts/README.md)" >&2
        exit 77
    fi
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
if [ -z "${FONTCONV:-}" ]; then
    if ! pkg-config --exists freetype2; then
        echo "gen_fonts: FreeType (libfreetype-dev) not found" >&2
        exit 77
    fi
    # shellcheck disable=SC2046
    c++ -std=c++20 -O2 -o "$TMP/fontconv" "$ROOT/tools/fontconv/fontconv.cpp" $(pkg-config --cflags --libs freetype2)
    FONTCONV=$TMP/fontconv
fi

mkdir -p "$OUT"
conv() {  # source size first last aa name symbol
    aa=""
    [ "$5" = aa ] && aa="--aa"
    "$FONTCONV" --font "$1" --size "$2" --range "$3-$4" $aa --name "$6" --symbol "$7" --out "$OUT/$7.cpp"
}

conv "$SANS_BOLD"     18 0x20   0x7F   aa "Arial Bold"                gui_font_arial_bold_18
conv "$NARROW_ITALIC" 22 0x20   0x7D4  -  "Arial Narrow Italic"       gui_font_arial_narrow_italic_22
conv "$NARROW_ITALIC" 22 0x20   0x7D4  aa "Arial Narrow Italic 22 AA" gui_font_arial_narrow_italic_22_aa
conv "$CARLITO_BOLD"   8 0x20   0x7F   -  "Calibri Bold"              gui_font_calibri_bold_8
conv "$COMIC_NEUE"    22 0x20   0x7F   -  "Comic Sans MS Regular"     gui_font_comic_sans_ms_regular_22
conv "$FONT_AWESOME"  30 0xF000 0xF0FF -  "FontAwesome Regular"       gui_font_fontawesome_regular_30
conv "$ROBOTO_ITALIC" 14 0x20   0x7F   -  "Roboto Italic"             gui_font_roboto_italic_14
