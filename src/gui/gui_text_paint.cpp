// Software glyph painting: 1-bit glyphs in color1 / color2, 2-bit glyphs with their partial pixels
// blended over the layer. Two routes give the same pixels: per pixel through gui_draw_pixel and
// gui_draw_get_pixel, or clipped once per glyph straight to the driver's pixel callbacks.
#include "gui_core.h"
#include "gui_draw.h"
#include "gui_text_internal.h"

namespace {

uint8_t paint_route = GUI_TEXT_PAINT_DIRECT;

// Coverage value (0..3) of column col in a bitmap row.
inline uint8_t aa_value(const uint8_t* row, int32_t col) { return (row[col >> 2] >> (6 - 2 * (col & 3))) & 3; }
inline bool mono_ink(const uint8_t* row, int32_t col) { return (row[col >> 3] >> (7 - (col & 7))) & 1; }

// c over b with coverage v/3, each colour channel rounded down; b's alpha byte is kept.
gui_color blend(gui_color c, gui_color b, uint32_t v) {
    gui_color out = b & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t cc = (c >> shift) & 0xFF, bc = (b >> shift) & 0xFF;
        out |= ((cc * v + bc * (3 - v)) / 3) << shift;
    }
    return out;
}

void paint_per_pixel(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top);
void paint_direct(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top);

}  // namespace

// ---- Painting ---------------------------------------------------------------------------------------

void gui_text_paint_glyph(const gui_text_paint_ctx& c, const gui_font* font, const gui_font_glyph* g, int32_t x,
                          int32_t top) {
    if (g->data == nullptr || g->x_size == 0 || g->y_size == 0) return;
    const bool aa = (font->flags & GUI_FONT_FLAG_AA) != 0;
    if (paint_route == GUI_TEXT_PAINT_PIXEL) paint_per_pixel(c, aa, g, x, top);
    else paint_direct(c, aa, g, x, top);
}

void gui_text_set_paint_route(uint8_t route) { paint_route = route; }
uint8_t gui_text_get_paint_route(void) { return paint_route; }

namespace {

// Row and column limits of the per-pixel rule: a row is painted unless above y1, below y2 or at or
// below the box bottom; a column unless left of x1 or right of x2 (x2 itself gui_draw_pixel refuses).
void paint_per_pixel(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top) {
    const gui_display* d = c.disp;
    const gui_text_params* p = c.p;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    for (int32_t r = 0; r < g->y_size; r++) {
        const int32_t y = top + r;
        if (y < d->y1 || y > d->y2 || y >= c.box_bottom) continue;
        const uint8_t* row = g->data + r * stride;
        for (int32_t col = 0; col < g->x_size; col++) {
            const int32_t px = x + col;
            if (px < d->x1 || px > d->x2) continue;
            const gui_dim sx = static_cast<gui_dim>(px), sy = static_cast<gui_dim>(y);
            if (!aa) {
                if (mono_ink(row, col)) gui_draw_pixel(d, sx, sy, px <= c.color_edge ? p->color1 : p->color2);
                continue;
            }
            const uint8_t v = aa_value(row, col);
            if (v == 0) continue;
            const gui_color cl = px < c.color_edge ? p->color1 : p->color2;
            gui_draw_pixel(d, sx, sy, v == 3 ? cl : blend(cl, gui_draw_get_pixel(d, sx, sy), v));
        }
    }
}

// The same pixels, with the glyph clipped once to the writable area (clip within the layer) and
// the box bottom, and the driver's callbacks called on layer coordinates.
void paint_direct(const gui_text_paint_ctx& c, bool aa, const gui_font_glyph* g, int32_t x, int32_t top) {
    const gui_draw_ctx& a = c.area;
    const gui_text_params* p = c.p;
    const gui_text_visible v = gui_text_visible_part(c, g, x, top);
    if (v.empty()) return;

    gui_lcd* lcd = a.lcd;
    gui_layer* layer = a.layer;
    const int32_t stride = aa ? (g->x_size + 3) / 4 : (g->x_size + 7) / 8;
    const int32_t lx = x - layer->x_offset, ly = top - layer->y_offset;
    for (int32_t r = v.r0; r < v.r1; r++) {
        const uint8_t* row = g->data + r * stride;
        const gui_dim yy = static_cast<gui_dim>(ly + r);
        for (int32_t col = v.c0; col < v.c1; col++) {
            const int32_t px = x + col;
            const gui_dim xx = static_cast<gui_dim>(lx + col);
            if (!aa) {
                if (mono_ink(row, col))
                    lcd->driver.set_pixel(lcd, layer, xx, yy, px <= c.color_edge ? p->color1 : p->color2);
                continue;
            }
            const uint8_t cov = aa_value(row, col);
            if (cov == 0) continue;
            const gui_color cl = px < c.color_edge ? p->color1 : p->color2;
            lcd->driver.set_pixel(lcd, layer, xx, yy,
                                  cov == 3 ? cl : blend(cl, lcd->driver.get_pixel(lcd, layer, xx, yy), cov));
        }
    }
}

}  // namespace
