// Text rendering: one call lays a UTF-8 string out in a box (one line, or word-wrapped lines),
// aligns it, and paints its glyphs into the drawing layer.
//
// 1-bit glyphs are drawn in color1 or color2; 2-bit glyphs blend their partial pixels with the
// pixels already in the layer. When the display driver has draw_char_alpha, glyphs are converted
// once into 8-bit alpha maps (kept in gui_core.glyph_cache, never freed) and handed to it.
// Nothing outside the clip, the drawing layer or the box's bottom edge is written, whatever the
// string (invalid UTF-8 included) or the box. The renderer keeps one static layout state: only
// "gui_thread" draws text, with the core lock held.
#pragma once

#include "gui_display.h"
#include "gui_font.h"
#include "gui_types.h"

// Alignment: low two bits horizontal, next two bits vertical.
inline constexpr uint8_t GUI_ALIGN_H_LEFT = 0x00;
inline constexpr uint8_t GUI_ALIGN_H_CENTER = 0x01;
inline constexpr uint8_t GUI_ALIGN_H_RIGHT = 0x02;
inline constexpr uint8_t GUI_ALIGN_V_TOP = 0x00;
inline constexpr uint8_t GUI_ALIGN_V_CENTER = 0x04;
inline constexpr uint8_t GUI_ALIGN_V_BOTTOM = 0x08;

// Layout flags.
inline constexpr uint8_t GUI_TEXT_FLAG_SHOW_END = 0x02;        // a too-wide single line shows its end: left-
                                                               // aligned it ends at the right edge (moves x);
                                                               // centred or right-aligned it sits where that
                                                               // end would without the flag (x kept)
inline constexpr uint8_t GUI_TEXT_FLAG_MULTILINE = 0x04;       // word-wrap to the box width, honour line feeds
inline constexpr uint8_t GUI_TEXT_FLAG_SHOW_LAST_LINES = 0x08; // keep spaces as typed; with MULTILINE a tall
                                                               // text ends at the box bottom

struct gui_text_params {
    gui_dim x, y, width, height;   // the text box, screen coordinates
    uint8_t align;                 // GUI_ALIGN_H_* | GUI_ALIGN_V_*
    uint16_t line_height;          // 0: the font's size (gui_draw_text writes it back)
    uint8_t flags;                 // GUI_TEXT_FLAG_*
    gui_dim color1_width;          // from x: pixels left of x + color1_width use color1, the rest color2
    gui_color color1, color2;
    gui_dim scroll_y;              // the text moves up by this many pixels
};

// ---- Drawing ----------------------------------------------------------------------------------------
void gui_draw_text_init(gui_text_params* params);                                  // zero every field
void gui_draw_text(const gui_display* disp, const gui_font* font, const char* text,
                   gui_text_params* params);                                       // lay out and paint; may change x, line_height

// ---- Measuring ----------------------------------------------------------------------------------------
// The size gui_draw_text lays the whole text out to with these params (box width, flags,
// line_height; 0 means the font's size): the widest line and lines x line height.
uint8_t gui_text_measure(const gui_font* font, const char* text, const gui_text_params* params,
                         int32_t* width, int32_t* height);                         // 1 measured; outputs may be null
