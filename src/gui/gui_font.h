// Bitmap fonts: the constant font and glyph records and the glyph lookup.
//
// A font covers one contiguous range of code points, one glyph record each, in code-point
// order. Glyph bitmaps are y_size rows, top row first, each row starting on a byte boundary:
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
    uint8_t reserved1;             // 0
    uint16_t first_char;           // first code point of the glyph table
    uint16_t last_char;            // last code point of the glyph table (inclusive)
    uint8_t flags;                 // GUI_FONT_FLAG_*
    uint8_t reserved2;             // 0
    const gui_font_glyph* glyphs;  // last_char - first_char + 1 records
};

// ---- Glyph lookup ---------------------------------------------------------------------------------
// Line feed and carriage return are looked up as space; a code point outside the range falls
// back to '?' when the font covers it.
const gui_font_glyph* gui_font_get_glyph(const gui_font* font, uint32_t code);   // glyph, or null
uint8_t gui_font_get_char_size(const gui_font* font, uint32_t code, gui_dim* width,
                               gui_dim* height);  // advance and rows; 1 found, 0 (both 0) none; outputs may be null
