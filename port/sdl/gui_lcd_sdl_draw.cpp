// Drawing callbacks on 32-bit pixels: pixel (x, y) of a layer is element y * width + x of its
// data. Callers clip; these only skip empty sizes.
#include <cstring>

#include "gui_image_blocks.h"
#include "gui_lcd_sdl.h"
#include "gui_pixel32.h"

// These callbacks do the software drawing that the driver table points at. Calls that take x and y
// find their first pixel through pixel_at, while block calls receive a ready pointer into the
// pixel data. The work then goes to the shared 32-bit pixel and image block routines. Nothing here
// locks or keeps state; the layer's data pointer and width must be set first.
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
    // The library's own colour, as conversion to the panel's format happens later and outside the
    // layer's data.
    return *pixel_at(layer, x, y);
}

void gui_sdl_fill(gui_lcd* lcd, gui_layer* layer, void* dst, gui_dim width, gui_dim height, gui_dim offline,
                  gui_color color) {
    (void)lcd;
    (void)layer;
    // The offline value is the pixels skipped after each row, so 100 wide with 700 skipped gives a
    // row step of 800.
    gui_pixel32_fill(static_cast<uint32_t*>(dst), width, height, width + offline, color);
}

// With both layers on one buffer the core copies blocks onto themselves; the copy allows that.
void gui_sdl_copy(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, gui_dim width, gui_dim height,
                  gui_dim dst_offline, gui_dim src_offline) {
    (void)lcd;
    (void)layer;
    gui_pixel32_copy(static_cast<uint32_t*>(dst), static_cast<const uint32_t*>(src), width, height,
                     width + dst_offline, width + src_offline);
}

void gui_sdl_draw_hline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    (void)lcd;
    gui_pixel32_fill_row(pixel_at(layer, x, y), length, color);
}

void gui_sdl_draw_vline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    (void)lcd;
    // One pixel down is layer->width elements further on.
    gui_pixel32_vline(pixel_at(layer, x, y), length, layer->width, color);
}

void gui_sdl_fill_rect(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                       gui_color color) {
    (void)lcd;
    if (width <= 0 || height <= 0) return;
    gui_pixel32_fill(pixel_at(layer, x, y), width, height, layer->width, color);
}

void gui_sdl_draw_image16(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                          gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    // Offlines pass through unchanged here, unlike in fill and copy, which add the width to make a
    // row step.
    gui_image_block16(dst, src, width, height, dst_offline, src_offline);
}

void gui_sdl_draw_image24(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                          gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_image_block24(dst, src, width, height, dst_offline, src_offline);
}

void gui_sdl_draw_image32(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                          gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_image_block32(dst, src, width, height, dst_offline, src_offline);
}

static uint32_t* pixel_at(gui_layer* layer, gui_dim x, gui_dim y) {
    // Layer offsets are not subtracted, so in band mode y counts from the band's first row. With
    // width 800, (5, 2) is element 1605.
    return static_cast<uint32_t*>(layer->data) + static_cast<ptrdiff_t>(y) * layer->width + x;
}
