/*
 * Counts the pixels that pass through the display driver by standing between the library and the
 * driver's own callbacks. Installing copies the current callback table into inner and puts
 * counting wrappers in its place; each wrapper updates counting_stats and then forwards its
 * arguments unchanged. The driver must therefore be set up before installation, and installing
 * twice over the same table would make the wrappers call themselves. The per-pixel counters are
 * sized from the display at reset, so a change of display size needs another reset before more
 * drawing.
 */
#include "counting_driver.h"
#include "gui_core.h"

counting_driver_stats counting_stats;

namespace {

gui_lcd_driver inner;

// A layer counts as a frame buffer only if it is an element of lcd->layers; pixels for any other
// layer go to temp.
bool is_frame_buffer(const gui_lcd* lcd, const gui_layer* layer) {
    return layer >= lcd->layers && layer < lcd->layers + lcd->layer_count;
}

// Counts a width x height block at layer position (x, y).
void count_block(gui_lcd* lcd, gui_layer* layer, int32_t x, int32_t y, int32_t width, int32_t height) {
    // Returning here also keeps a negative size from becoming a huge unsigned count.
    if (width <= 0 || height <= 0) return;
    if (!is_frame_buffer(lcd, layer)) {
        counting_stats.temp += static_cast<uint64_t>(width) * height;
        return;
    }
    // drawn takes the whole block, while writes takes only its part on the display: a 10 x 2 block
    // at x = -3, y = 0 adds 20 to drawn but raises 14 counters.
    counting_stats.drawn += static_cast<uint64_t>(width) * height;
    for (int32_t r = y; r < y + height; r++)
        for (int32_t c = x; c < x + width; c++)
            if (r >= 0 && r < lcd->height && c >= 0 && c < lcd->width) counting_stats.writes[r * lcd->width + c]++;
}

// Layer position of a pixel pointer.
void position_of(const gui_lcd* lcd, const gui_layer* layer, const void* p, int32_t* x, int32_t* y) {
    // With 4-byte pixels and a layer 800 wide, a byte offset of 6440 gives index 1610, so x = 10
    // and y = 2.
    const int64_t index = (static_cast<const uint8_t*>(p) - static_cast<const uint8_t*>(layer->data)) / lcd->pixel_size;
    *x = static_cast<int32_t>(index % layer->width);
    *y = static_cast<int32_t>(index / layer->width);
}

void set_pixel(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_color color) {
    count_block(lcd, layer, x, y, 1, 1);
    inner.set_pixel(lcd, layer, x, y, color);
}

void fill(gui_lcd* lcd, gui_layer* layer, void* dst, gui_dim width, gui_dim height, gui_dim offline, gui_color color) {
    int32_t x, y;
    position_of(lcd, layer, dst, &x, &y);
    // offline does not enter the count: the block is taken as successive rows of the layer.
    count_block(lcd, layer, x, y, width, height);
    inner.fill(lcd, layer, dst, width, height, offline, color);
}

void copy(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, gui_dim width, gui_dim height,
          gui_dim dst_offline, gui_dim src_offline) {
    // Copies stay out of drawn and writes, so copying between layers does not look like drawing.
    if (width > 0 && height > 0) counting_stats.copied += static_cast<uint64_t>(width) * height;
    inner.copy(lcd, layer, dst, src, width, height, dst_offline, src_offline);
}

void blend(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, uint8_t alpha, uint8_t alpha2, gui_dim width,
           gui_dim height, gui_dim dst_offline, gui_dim src_offline) {
    int32_t x, y;
    position_of(lcd, layer, dst, &x, &y);
    count_block(lcd, layer, x, y, width, height);
    inner.blend(lcd, layer, dst, src, alpha, alpha2, width, height, dst_offline, src_offline);
}

void draw_hline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    count_block(lcd, layer, x, y, length, 1);
    inner.draw_hline(lcd, layer, x, y, length, color);
}

void draw_vline(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    count_block(lcd, layer, x, y, 1, length);
    inner.draw_vline(lcd, layer, x, y, length, color);
}

void fill_rect(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height, gui_color color) {
    count_block(lcd, layer, x, y, width, height);
    inner.fill_rect(lcd, layer, x, y, width, height, color);
}

}  // namespace

void counting_driver_install(void) {
    gui_lcd_driver& d = gui_core.lcd.driver;
    inner = d;
    d.set_pixel = set_pixel;
    d.fill = fill;
    d.copy = copy;
    // A missing blend stays null, because the wrapper would have nothing to forward to.
    if (inner.blend != nullptr) d.blend = blend;
    d.draw_hline = draw_hline;
    d.draw_vline = draw_vline;
    d.fill_rect = fill_rect;
    counting_driver_reset();
}

void counting_driver_reset(void) {
    counting_stats.writes.assign(static_cast<size_t>(gui_core.lcd.width) * gui_core.lcd.height, 0);
    counting_stats.drawn = counting_stats.temp = counting_stats.copied = 0;
}

uint64_t counting_driver_writes_outside(const std::vector<counting_rect>& allowed) {
    uint64_t n = 0;
    const int32_t w = gui_core.lcd.width;
    for (size_t i = 0; i < counting_stats.writes.size(); i++) {
        if (counting_stats.writes[i] == 0) continue;
        const int32_t x = static_cast<int32_t>(i % w), y = static_cast<int32_t>(i / w);
        // A flag rather than a sum, so overlapping rectangles do no harm.
        bool inside = false;
        for (const counting_rect& r : allowed) inside = inside || r.contains(x, y);
        // Adds writes, not pixels: one outside pixel written three times adds 3.
        if (!inside) n += counting_stats.writes[i];
    }
    return n;
}
