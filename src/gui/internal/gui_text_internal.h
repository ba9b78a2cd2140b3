// Internal to text rendering: line layout, glyph painting and the alpha-glyph cache.
#pragma once

#include "gui_draw_clip.h"
#include "gui_linkedlist.h"
#include "gui_string.h"
#include "gui_text.h"

// ---- Reading ----------------------------------------------------------------------------------------
// The next complete character; false at the terminating zero. Invalid bytes are skipped, and
// bytes left before the zero that complete no character are no character (gui_string_get_char
// would report one there), so layout and drawing agree with the backward walk of SHOW_END.
inline bool gui_text_next_char(gui_string* s, uint32_t* ch) {
    while (s->str != nullptr && *s->str != '\0') {
        const uint8_t byte = static_cast<uint8_t>(*s->str++);
        if (byte < 0x80 && s->utf8.left == 0) {  // ASCII outside a sequence: what the decoder would do
            s->utf8.code = byte;
            s->utf8.total = 1;
            *ch = byte;
            return true;
        }
        if (gui_utf8_decode_byte(&s->utf8, byte) == GUI_UTF8_DONE) {
            *ch = s->utf8.code;
            return true;
        }
    }
    return false;
}

// ---- Glyphs ---------------------------------------------------------------------------------------
// gui_font_find_glyph for the renderer (font non-null): a glyph of the first record is found
// inline, everything else (line feed and carriage return, fallbacks, '?') by the full lookup.
inline const gui_font_glyph* gui_text_find_glyph(const gui_font* font, uint32_t code, const gui_font** owner) {
    if (font->first_char <= code && code <= font->last_char && code != 10 && code != 13 && font->glyphs != nullptr) {
        const gui_font_glyph* g = &font->glyphs[code - font->first_char];
        if (font->fallback == nullptr || g->x_size != 0 || g->y_size != 0 || g->x_margin != 0) {
            *owner = font;
            return g;
        }
    }
    return gui_font_find_glyph(font, code, owner);
}

// ---- Layout ---------------------------------------------------------------------------------------
// One laid-out line. Positions and widths are 32-bit so that no box or string can wrap them.
struct gui_text_line {
    int32_t width;       // pixels of the drawn characters
    uint32_t consumed;   // characters the line takes from the string
    uint32_t drawn;      // of those, the first `drawn` are painted
    const char* next;    // where the next line starts
    int32_t bottom;      // rows below the line top that its glyphs reach (at most; y_pos + y_size)
};

// Lays out one line from *pos with the single-line or multi-line rules (params->flags).
// Leading spaces that a multi-line layout skips move *pos past them.
gui_text_line gui_text_layout_line(const gui_font* font, const gui_text_params* p, const char** pos);

// Whole-text size: widest line and lines x line_height (line_height must be non-zero).
void gui_text_measure_all(const gui_font* font, const char* text, const gui_text_params* p, int32_t* width,
                          int32_t* height);

// SHOW_END of a text wider than the box: the longest tail narrower than box_width, from the
// returned position, and its width. gui_draw_text moves a left-aligned box's x by box_width -
// *width so the tail ends at the right edge; centred and right-aligned, the tail is placed by its
// alignment in the box as it stands, where the same text without the flag would sit.
const char* gui_text_end_tail(const gui_font* font, const char* text, int32_t box_width, int32_t* width);

// Advance of a character as the layout sees it: x_size + x_margin, 0 without glyph.
int32_t gui_text_advance(const gui_font* font, uint32_t code);

// ---- Painting ---------------------------------------------------------------------------------------
// Everything one glyph paint needs: the writable area, the box bottom and the colour boundary.
struct gui_text_paint_ctx {
    gui_draw_ctx area;          // clip narrowed to the drawing layer
    const gui_display* disp;
    const gui_text_params* p;
    int32_t box_bottom;         // first row not painted (y + height)
    int32_t color_edge;         // x + color1_width
};

// The rows r0..r1-1 and columns c0..c1-1 of a glyph at (x, top) that may be painted: inside the
// clip within the layer and above the box bottom. Nothing is visible when r0 >= r1 or c0 >= c1.
struct gui_text_visible {
    int32_t r0, r1, c0, c1;
    bool empty() const { return r0 >= r1 || c0 >= c1; }
};

inline gui_text_visible gui_text_visible_part(const gui_text_paint_ctx& c, const gui_font_glyph* g, int32_t x,
                                              int32_t top) {
    const gui_draw_ctx& a = c.area;
    const int32_t y_end = c.box_bottom < a.y2 ? c.box_bottom : a.y2;
    return gui_text_visible{top < a.y1 ? a.y1 - top : 0, top + g->y_size > y_end ? y_end - top : g->y_size,
                            x < a.x1 ? a.x1 - x : 0, x + g->x_size > a.x2 ? a.x2 - x : g->x_size};
}

// Paints one glyph with its top-left corner at (x, top) in software (1 or 2 bits per pixel).
void gui_text_paint_glyph(const gui_text_paint_ctx& c, const gui_font* font, const gui_font_glyph* g, int32_t x,
                          int32_t top);

// Paints one glyph through the driver's draw_char_alpha; 0 when no alpha map could be made.
uint8_t gui_text_paint_glyph_alpha(const gui_text_paint_ctx& c, const gui_font* font, const gui_font_glyph* g,
                                   int32_t x, int32_t top);

// Software painting route. The pixel route calls gui_draw_pixel / gui_draw_get_pixel for every
// pixel; the direct route clips each glyph once and writes its rows straight into the layer when
// the layer is plain 32-bit memory, else it calls the driver's pixel callbacks itself, as the
// driver route always does. All produce the same pixels; the direct route is the default.
inline constexpr uint8_t GUI_TEXT_PAINT_PIXEL = 0;
inline constexpr uint8_t GUI_TEXT_PAINT_DIRECT = 1;
inline constexpr uint8_t GUI_TEXT_PAINT_DRIVER = 2;
void gui_text_set_paint_route(uint8_t route);
uint8_t gui_text_get_paint_route(void);

// Layers the direct route writes itself: 4-byte pixels in memory, 0xAARRGGBB words as the shipped
// ports keep them (a port with another layout provides draw_char_alpha, which comes first).
inline bool gui_text_layer_is_memory(const gui_lcd* lcd, const gui_layer* layer) {
    return lcd->pixel_size == 4 && layer->data != nullptr;
}

// ---- Alpha-glyph cache ------------------------------------------------------------------------------
// One converted glyph: x_size * y_size coverage bytes follow the record (allocation rounded up to
// a multiple of 4 bytes).
struct gui_text_glyph_cache_entry {
    gui_list_entry list;
    const gui_font_glyph* glyph;
    const gui_font* font;
    uint8_t* alpha() { return reinterpret_cast<uint8_t*>(this + 1); }
};

gui_text_glyph_cache_entry* gui_text_glyph_cache_get(const gui_font* font, const gui_font_glyph* g);  // null: no memory
