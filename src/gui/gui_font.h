// Bitmap fonts: the constant font and glyph records and the glyph lookup.
//
// A font record covers one contiguous range of code points, one glyph record each, in code-point
// order. It may name a fallback font: a chain of records (tools/fontconv writes one per --range)
// covers several ranges, so a Latin font plus the euro sign costs only the glyphs it holds. The
// fallback is asked for code points outside the range and for glyphs the font lacks (an empty
// record: no bitmap, no advance); its glyphs are measured and drawn as the first font's own, on
// the first font's line height and, where both records give one, its baseline. A chain is
// followed for at most GUI_FONT_CHAIN_MAX records, so one that loops back is cut, not followed
// forever. Glyph bitmaps are y_size rows, top row first, each row starting on a byte boundary:
//   1 bit per pixel:  ceil(x_size / 8) bytes a row, most significant bit leftmost, 1 = ink;
//   2 bits per pixel (GUI_FONT_FLAG_AA): ceil(x_size / 4) bytes a row, leftmost pixel in bits 7-6;
//                     0 = no ink, 1 and 2 = 1/3 and 2/3 coverage, 3 = full ink.
// The bitmap starts at the pen position; y_pos counts rows from the top of the text line.
#pragma once

#include "gui_types.h"

inline constexpr uint8_t GUI_FONT_FLAG_AA = 0x01;  // 2 bits per pixel (anti-aliased)

struct gui_font_glyph {
    uint8_t x_size;        // bitmap width in pixels (0 for an empty glyph)
    uint8_t y_size;        // bitmap height in rows
    uint8_t x_pos;         // reserved, 0, not read
    uint8_t y_pos;         // rows from the line top to the first bitmap row
    uint8_t x_margin;      // extra advance after the bitmap: the pen moves x_size + x_margin
    uint8_t reserved[3];   // 0
    const uint8_t* data;   // the bitmap (may be null when x_size or y_size is 0)
};

struct gui_font {
    const char* name;              // display name, e.g. "Arial Bold"
    uint8_t size;                  // nominal height in pixels: the default line height
    uint8_t baseline;              // rows from the line top to the baseline; 0: not given
    uint16_t first_char;           // first code point of the glyph table
    uint16_t last_char;            // last code point of the glyph table (inclusive)
    uint8_t flags;                 // GUI_FONT_FLAG_*
    uint8_t reserved2;             // 0
    const gui_font_glyph* glyphs;  // last_char - first_char + 1 records
    const gui_font* fallback = nullptr;  // tried for what this record lacks; null: none
};

inline constexpr uint32_t GUI_FONT_CHAIN_MAX = 8;  // records of a chain that are looked at

// ---- Glyph lookup ---------------------------------------------------------------------------------
// Line feed and carriage return are looked up as space. A code point no record of the chain has
// a glyph for takes the first font's empty record when it is in its range (nothing drawn, no
// advance), else falls back to '?' from the first record of the chain that covers it.
const gui_font_glyph* gui_font_get_glyph(const gui_font* font, uint32_t code);   // glyph, or null
// The same lookup, also giving the record of the chain the glyph belongs to (its bit depth).
const gui_font_glyph* gui_font_find_glyph(const gui_font* font, uint32_t code, const gui_font** owner);
// Rows to move a glyph of owner down so that it sits on font's baseline (0 unless both give one).
inline int32_t gui_font_baseline_shift(const gui_font* font, const gui_font* owner) {
    return font->baseline != 0 && owner->baseline != 0 ? int32_t{font->baseline} - owner->baseline : 0;
}
uint8_t gui_font_get_char_size(const gui_font* font, uint32_t code, gui_dim* width,
                               gui_dim* height);  // advance and rows; 1 found, 0 (both 0) none; outputs may be null
