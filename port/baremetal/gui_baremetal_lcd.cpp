// The display driver over frame buffers in RAM that the board hands over with
// gui_baremetal_display_set: 32-bit pixels, one or two full-frame layers or band buffers, image
// blocks, and the flip (or the band's flush) handed to the board's show function.
#include <cstddef>

#include "gui_baremetal.h"
#include "gui_image_blocks.h"
#include "gui_pixel32.h"

namespace {

// Null until gui_baremetal_display_set accepts a description. Only the pointer is kept, so the
// description must stay alive and unchanged while the display is in use: start-up and each layer
// switch read it again.
const gui_baremetal_display* board;  // set before gui_init
gui_layer layers[GUI_BAREMETAL_MAX_LAYERS];

// Coordinates count from the buffer's first pixel and are not clipped, so callers must stay inside
// the layer. The row stride is the layer's own width: with width 320, x 5 and y 2 give pixel 2 *
// 320 + 5 = 645.
uint32_t* at(gui_layer* layer, gui_dim x, gui_dim y) {
    return static_cast<uint32_t*>(layer->data) + static_cast<int32_t>(y) * layer->width + x;
}

uint8_t baremetal_init(gui_lcd*) {
    return 1;
}

uint8_t baremetal_is_ready(gui_lcd*) {
    return 1;
}

void baremetal_set_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_color color) {
    *at(layer, x, y) = color;
}

gui_color baremetal_get_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y) {
    return *at(layer, x, y);
}

void baremetal_fill(gui_lcd*, gui_layer*, void* dst, gui_dim width, gui_dim height, gui_dim offline, gui_color color) {
    // The gap between rows becomes a full stride here: 100 columns with 220 skipped step 320
    // pixels per row.
    gui_pixel32_fill(static_cast<uint32_t*>(dst), width, height, width + offline, color);
}

void baremetal_copy(gui_lcd*, gui_layer*, void* dst, const void* src, gui_dim width, gui_dim height,
                    gui_dim dst_offline, gui_dim src_offline) {
    gui_pixel32_copy(static_cast<uint32_t*>(dst), static_cast<const uint32_t*>(src), width, height, width + dst_offline,
                     width + src_offline);
}

void baremetal_draw_hline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_pixel32_fill_row(at(layer, x, y), length, color);
}

void baremetal_draw_vline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_pixel32_vline(at(layer, x, y), length, layer->width, color);
}

void baremetal_fill_rect(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                         gui_color color) {
    gui_pixel32_fill(at(layer, x, y), width, height, layer->width, color);
}

// Images: the blocks every RAM port shares, so the board shows the host's bytes.
void baremetal_image16(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                       gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    // Unlike fill and copy, the gaps are passed on as they are, because the block routines add the
    // width themselves.
    gui_image_block16(dst, src, width, height, dst_offline, src_offline);
}

void baremetal_image24(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                       gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    gui_image_block24(dst, src, width, height, dst_offline, src_offline);
}

void baremetal_image32(gui_lcd*, gui_layer*, const gui_image*, void* dst, const void* src, gui_dim width,
                       gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    // Compositing reads the destination, so whatever lies beneath the image must be drawn first.
    gui_image_block32(dst, src, width, height, dst_offline, src_offline);
}

// Clears the whole table first, so a callback this port does not supply keeps its default instead
// of a stale value.
void fill_driver(gui_lcd_driver* d) {
    *d = gui_lcd_driver{};
    d->init = baremetal_init;
    d->is_ready = baremetal_is_ready;
    d->set_pixel = baremetal_set_pixel;
    d->get_pixel = baremetal_get_pixel;
    d->fill = baremetal_fill;
    d->copy = baremetal_copy;
    d->draw_hline = baremetal_draw_hline;
    d->draw_vline = baremetal_draw_vline;
    d->fill_rect = baremetal_fill_rect;
    d->draw_image16 = baremetal_image16;
    d->draw_image24 = baremetal_image24;
    d->draw_image32 = baremetal_image32;
}

// Start-up: the heap, the display's size and the layers on the board's memory. Full frames are
// cleared so that both layers start from the same known pixels whatever the RAM held; in band
// mode the buffers are band buffers, which the library positions over each band it draws.
void init_display(gui_lcd* lcd, gui_lcd_driver* driver) {
    fill_driver(driver);
    lcd->pixel_size = 4;
    lcd->layers = layers;
    // Stays 0 until every buffer is prepared, so the early return below leaves a display without
    // layers.
    lcd->layer_count = 0;
    if (board == nullptr || !gui_mem_assign_regions(board->heap, board->heap_count)) return;
    lcd->width = board->width;
    lcd->height = board->height;
    const bool bands = board->band_rows != 0;
    lcd->mode = bands ? GUI_LCD_MODE_BANDS : GUI_LCD_MODE_LAYERS;
    // A band taller than the display is cut to its height: for 240 rows, band_rows 40 gives 40 and
    // 300 gives 240.
    const gui_dim rows = bands && board->band_rows < board->height ? static_cast<gui_dim>(board->band_rows)
                                                                   : board->height;
    for (uint32_t i = 0; i < board->layer_count; i++) {
        layers[i] = gui_layer{};
        layers[i].num = static_cast<uint8_t>(i);
        layers[i].data = board->frames[i];
        // Only band buffers get their size here. Full-frame layers keep the default, yet at()
        // takes its stride from the width, so it must be set before pixels are addressed through
        // the layer.
        if (bands) {
            layers[i].width = board->width;
            layers[i].height = rows;
        }
        // Rows lie without gaps, so each buffer must hold width * rows pixels of 4 bytes: 320 by
        // 40 needs 51200 bytes.
        gui_pixel32_fill(board->frames[i], board->width, rows, board->width, 0);
    }
    lcd->layer_count = board->layer_count;
}

}  // namespace

// Forgets the previous description before checking, so a refused one leaves no display set. Call
// it before the init command, which reads the result.
uint8_t gui_baremetal_display_set(const gui_baremetal_display* display) {
    board = nullptr;
    // The layer count is bounded before the loop uses it to index the frames; init_display relies
    // on the same bound for the layers array.
    if (display == nullptr || display->width <= 0 || display->height <= 0 || display->layer_count == 0 ||
        display->layer_count > GUI_BAREMETAL_MAX_LAYERS)
        return 0;
    for (uint32_t i = 0; i < display->layer_count; i++) {
        const uintptr_t frame = reinterpret_cast<uintptr_t>(display->frames[i]);
        // Pixels are written as whole 32-bit words, so a frame at an address such as 0x20000002 is
        // refused.
        if (frame == 0 || frame % alignof(uint32_t) != 0) return 0;
    }
    board = display;
    return 1;
}

uint8_t gui_lcd_driver_control(gui_lcd* lcd, uint8_t cmd, void* param, uint8_t* result) {
    if (result != nullptr) *result = 0;
    switch (cmd) {
        case GUI_LCD_CMD_INIT:
            // The caller may supply the driver table to fill; with null, the display's own is
            // used.
            init_display(lcd, param != nullptr ? static_cast<gui_lcd_driver*>(param) : &lcd->driver);
            return 1;
        case GUI_LCD_CMD_SET_ACTIVE_LAYER: {
            const gui_layer* layer = static_cast<const gui_layer*>(param);
            if (layer == nullptr) return 0;
            if (board != nullptr && board->show != nullptr) board->show(layer);
            // The switch is confirmed at once, even without a board or show function, unless
            // confirm_later leaves that to the board.
            if (board == nullptr || !board->confirm_later) gui_lcd_confirm_active_layer(layer->num);
            return 1;
        }
        default:
            return 0;
    }
}
