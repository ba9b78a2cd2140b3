// Drawing callbacks on 32-bit pixels: pixel (x, y) of a layer is element y * width + x of its
// data. Callers clip; these only skip empty sizes.
#include <cstring>

#include "gui_lcd_sdl.h"

static uint32_t* pixel_at(gui_layer* layer, gui_dim x, gui_dim y);

uint8_t gui_sdl_is_ready(gui_lcd* lcd) {
    (void)lcd;
    return 1;
}

void gui_sdl_set_pixel(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_color color) {
    (void)lcd;
    *pixel_at(layer, x, y) = color;
}

gui_color gui_sdl_get_pixel(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y) {
    (void)lcd;
    return *pixel_at(layer, x, y);
}

void gui_sdl_fill(gui_lcd* lcd, gui_layer* layer, void* dst, gui_dim width, gui_dim height, gui_dim offline,
                  gui_color color) {
    (void)lcd;
    (void)layer;
    auto* row = static_cast<uint32_t*>(dst);
    for (gui_dim r = 0; r < height; r++, row += width + offline) {
        for (gui_dim c = 0; c < width; c++) row[c] = color;
    }
}

// memmove: with both layers on one buffer the core copies blocks onto themselves.
void gui_sdl_copy(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, gui_dim width, gui_dim height,
                  gui_dim dst_offline, gui_dim src_offline) {
    (void)lcd;
    (void)layer;
    if (width <= 0 || dst == src) return;
    auto* d = static_cast<uint32_t*>(dst);
    auto* s = static_cast<const uint32_t*>(src);
    for (gui_dim r = 0; r < height; r++, d += width + dst_offline, s += width + src_offline) {
        memmove(d, s, static_cast<size_t>(width) * 4);
    }
}

void gui_sdl_draw_hline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    (void)lcd;
    uint32_t* p = pixel_at(layer, x, y);
    for (gui_dim i = 0; i < length; i++) p[i] = color;
}

void gui_sdl_draw_vline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    (void)lcd;
    uint32_t* p = pixel_at(layer, x, y);
    for (gui_dim i = 0; i < length; i++, p += layer->width) *p = color;
}

void gui_sdl_fill_rect(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                       gui_color color) {
    if (width <= 0 || height <= 0) return;
    gui_sdl_fill(lcd, layer, pixel_at(layer, x, y), width, height, static_cast<gui_dim>(layer->width - width),
                 color);
}

static uint32_t* pixel_at(gui_layer* layer, gui_dim x, gui_dim y) {
    return static_cast<uint32_t*>(layer->data) + static_cast<ptrdiff_t>(y) * layer->width + x;
}
