// Internal to the drawing primitives: the clip context of one primitive and the clipped building
// blocks the composite shapes share.
//
// A context is built once per primitive call. Its area is the draw pass's clip narrowed to the
// drawing layer, in exact 32-bit screen coordinates; every write goes through it, so nothing is
// written outside the layer whatever the arguments. The `_in` functions keep the public
// primitives' semantics (including their 16-bit reject tests against the clip); the span
// functions take exact 32-bit positions and only clip.
#pragma once

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_draw_pending.h"

struct gui_draw_ctx {
    gui_lcd* lcd;
    gui_layer* layer;
    const gui_display* disp;
    int32_t x1, y1, x2, y2;   // writable area: clip within the layer (x2, y2 exclusive)
};

// 16-bit wrap of a coordinate sum, as gui_dim arithmetic does.
inline gui_dim gui_draw_wrap(int32_t v) { return static_cast<gui_dim>(v); }

inline gui_draw_ctx gui_draw_ctx_make(const gui_display* disp) {
    gui_lcd* lcd = &gui_core.lcd;
    gui_layer* layer = lcd->drawing_layer;
    gui_draw_ctx c{lcd, layer, disp, disp->x1, disp->y1, disp->x2, disp->y2};
    const int32_t lx2 = int32_t{layer->x_offset} + layer->width;
    const int32_t ly2 = int32_t{layer->y_offset} + layer->height;
    if (c.x1 < layer->x_offset) c.x1 = layer->x_offset;
    if (c.y1 < layer->y_offset) c.y1 = layer->y_offset;
    if (c.x2 > lx2) c.x2 = lx2;
    if (c.y2 > ly2) c.y2 = ly2;
    return c;
}

// A composite shape that lies within x, y, width x height, when that box misses the clip: it has
// nothing to draw and returns before building its context (a band beside most of a widget's
// frame and title bar). A box whose 16-bit sums wrap is never taken as missing.
inline bool gui_draw_box_misses(const gui_display* d, int32_t x, int32_t y, int32_t width, int32_t height) {
    const int32_t x2 = x + width, y2 = y + height;
    return x2 <= INT16_MAX + 1 && y2 <= INT16_MAX + 1 && (x2 <= d->x1 || x >= d->x2 || y2 <= d->y1 || y >= d->y2);
}

// ---- Exact spans (32-bit positions, clipped to the area) ---------------------------------------
void gui_draw_span_pixel(const gui_draw_ctx& c, int32_t x, int32_t y, gui_color color);
void gui_draw_span_h(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t length, gui_color color);
void gui_draw_span_v(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t length, gui_color color);
void gui_draw_span_rect(const gui_draw_ctx& c, int32_t x, int32_t y, int32_t width, int32_t height,
                        gui_color color);

// ---- Primitives with the public semantics, on a built context -----------------------------------
void gui_draw_pixel_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_color color);
void gui_draw_hline_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim length, gui_color color);
void gui_draw_vline_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim length, gui_color color);
void gui_draw_rect_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                      gui_color color);
void gui_draw_fill_rect_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                           gui_color color);
void gui_draw_rect_3d_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                         uint8_t state);
void gui_draw_line_in(const gui_draw_ctx& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, gui_color color);
void gui_draw_circle_corner_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                               gui_color color);
void gui_draw_fill_circle_corner_in(const gui_draw_ctx& c, gui_dim x, gui_dim y, gui_dim r, uint8_t corners,
                                    gui_color color);
