// The headless display driver: control entry, mandatory callbacks on 32-bit pixels, the display
// description (full-screen layers or band buffers) and the flips: confirmed at once or deferred,
// and in band mode flushed into the panel memory.
#include <cstdio>
#include <cstring>
#include <vector>

#include "gui_headless.h"
#include "gui_headless_panel.h"
#include "gui_pixel32.h"
#include "gui_mem.h"

// Serves the library's display requests from static memory. GUI_LCD_CMD_INIT must come first: it
// hands over the heap, describes the display, binds each layer to its frame buffer and builds the
// callback table. The drawing callbacks then store straight into those buffers and update the
// shared counters. A flip is confirmed on the spot, or its layer number waits in pending_layer
// until gui_headless_confirm picks it up. All state is static, so one display can be driven at a
// time.
gui_headless_settings gui_headless;
gui_headless_counters gui_headless_count;

namespace {

// Pixel memory of the layers: two full frames, or the band buffers one after the other.
std::vector<uint32_t> pixels;
std::vector<gui_layer> layers;
alignas(16) uint8_t heap[GUI_HEADLESS_HEAP_SIZE];
gui_lcd* driven_lcd;        // the gui_lcd handed to GUI_LCD_CMD_INIT
int pending_layer = -1;     // layer awaiting a deferred confirmation
uint64_t pending_checksum;  // of its pixels when it was handed over (band mode)

// No bounds check: callers pass coordinates inside the layer. With a width of 800, (5, 2) is pixel
// 2 * 800 + 5 = 1605. GUI_LCD_CMD_INIT leaves layer->width at zero, so it must be set before
// drawing, or every y would land on row 0.
uint32_t* at(gui_layer* layer, gui_dim x, gui_dim y) {
    return static_cast<uint32_t*>(layer->data) + static_cast<int32_t>(y) * layer->width + x;
}

uint8_t headless_init(gui_lcd*) {
    gui_headless_count.init++;
    return 1;
}

uint8_t headless_is_ready(gui_lcd*) {
    gui_headless_count.is_ready++;
    return 1;
}

void headless_set_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_color color) {
    gui_headless_count.set_pixel++;
    gui_headless_count.pixels_written++;
    *at(layer, x, y) = color;
}

gui_color headless_get_pixel(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y) {
    gui_headless_count.get_pixel++;
    return *at(layer, x, y);
}

// offline is the number of pixels skipped after each row, so the stride is width + offline: a
// 100-pixel-wide block in an 800-pixel layer has offline 700.
void headless_fill(gui_lcd*, gui_layer*, void* dst, gui_dim width, gui_dim height, gui_dim offline,
                   gui_color color) {
    gui_headless_count.fill++;
    gui_pixel32_fill(static_cast<uint32_t*>(dst), width, height, width + offline, color);
    // The guard keeps a negative size from becoming a huge unsigned count.
    if (width > 0 && height > 0) gui_headless_count.pixels_written += static_cast<uint64_t>(width) * height;
}

void headless_copy(gui_lcd*, gui_layer*, void* dst, const void* src, gui_dim width, gui_dim height,
                   gui_dim dst_offline, gui_dim src_offline) {
    gui_headless_count.copy++;
    gui_pixel32_copy(static_cast<uint32_t*>(dst), static_cast<const uint32_t*>(src), width, height,
                     width + dst_offline, width + src_offline);
    if (width > 0 && height > 0) {
        gui_headless_count.pixels_written += static_cast<uint64_t>(width) * height;
        gui_headless_count.pixels_copied += static_cast<uint64_t>(width) * height;
    }
}

void headless_draw_hline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_headless_count.draw_hline++;
    // Tested after the call is counted, so an empty line still shows up as a call but adds no
    // pixels.
    if (length <= 0) return;
    gui_pixel32_fill_row(at(layer, x, y), length, color);
    gui_headless_count.pixels_written += length;
}

void headless_draw_vline(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color) {
    gui_headless_count.draw_vline++;
    if (length <= 0) return;
    gui_pixel32_vline(at(layer, x, y), length, layer->width, color);
    gui_headless_count.pixels_written += length;
}

void headless_fill_rect(gui_lcd*, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                        gui_color color) {
    gui_headless_count.fill_rect++;
    if (width <= 0 || height <= 0) return;
    gui_pixel32_fill(at(layer, x, y), width, height, layer->width, color);
    gui_headless_count.pixels_written += static_cast<uint64_t>(width) * height;
}

void assign_heap() {
    const gui_mem_region region{heap, sizeof heap};
    gui_mem_assign_regions(&region, 1);
}

// The layers as the settings ask: two full-screen frames, or band buffers of display width x rows
// pixels. A size the library will refuse gets layers without memory.
void describe_display(gui_lcd* lcd) {
    const gui_headless_settings& s = gui_headless;
    lcd->pixel_size = 4;
    lcd->width = s.width != 0 ? s.width : GUI_HEADLESS_WIDTH;
    lcd->height = s.height != 0 ? s.height : GUI_HEADLESS_HEIGHT;
    const bool bands = s.band_rows != 0;
    lcd->mode = bands ? GUI_LCD_MODE_BANDS : GUI_LCD_MODE_LAYERS;
    const uint32_t count = bands ? (s.band_layers != 0 ? s.band_layers : 1) : GUI_HEADLESS_LAYERS;
    const bool size_ok = lcd->width >= 1 && lcd->height >= 1 && lcd->width <= GUI_LCD_MAX_SIZE &&
                         lcd->height <= GUI_LCD_MAX_SIZE;
    const gui_dim rows = !bands ? lcd->height : s.band_rows < lcd->height ? static_cast<gui_dim>(s.band_rows) : lcd->height;
    const size_t layer_pixels = size_ok ? static_cast<size_t>(lcd->width) * rows : 0;
    std::vector<uint32_t>(layer_pixels * count).swap(pixels);
    layers.assign(count, gui_layer{});
    for (uint32_t i = 0; i < count; i++) {
        layers[i].num = static_cast<uint8_t>(i);
        layers[i].data = size_ok ? pixels.data() + layer_pixels * i : nullptr;
        if (bands) {
            layers[i].width = lcd->width;
            layers[i].height = rows;
        }
    }
    lcd->layer_count = s.no_layers ? 0 : count;
    lcd->layers = layers.data();
    gui_headless_panel_release();
    // An unknown format is a bad setting in either mode, refused as a display without layers.
    if (!gui_headless_panel_format_known(s.panel_format)) {
        printf("Headless display: panel format %u is not supported (GUI_HEADLESS_PANEL_ARGB8888 .. "
               "GUI_HEADLESS_PANEL_RGB666 are)\r\n", s.panel_format);
        lcd->layer_count = 0;
    } else if (bands && size_ok) {
        gui_headless_panel_init(lcd->width, lcd->height, s.panel_format);
    }
}

// What a flip hands over: the layer's area within the display, counted; in band mode the band is
// flushed into the panel now, or at its confirmation when that is deferred.
void count_flush(const gui_layer* layer) {
    const gui_lcd* lcd = driven_lcd;
    const int32_t x1 = layer->x1 < 0 ? 0 : layer->x1, y1 = layer->y1 < 0 ? 0 : layer->y1;
    const int32_t x2 = layer->x2 > lcd->width ? lcd->width : layer->x2;
    const int32_t y2 = layer->y2 > lcd->height ? lcd->height : layer->y2;
    if (x2 <= x1 || y2 <= y1) return;
    gui_headless_count.bands_flushed++;
    gui_headless_count.pixels_flushed += static_cast<uint64_t>(x2 - x1) * (y2 - y1);
}

}  // namespace

// Test versions of the optional callbacks (gui_headless_optional.cpp).
void gui_headless_install_optional(gui_lcd_driver* driver, uint32_t optional, uint32_t no_images);
static void fill_driver(gui_lcd_driver* driver);

uint8_t gui_lcd_driver_control(gui_lcd* lcd, uint8_t cmd, void* param, uint8_t* result) {
    if (result != nullptr) *result = 0;
    switch (cmd) {
        case GUI_LCD_CMD_INIT: {
            assign_heap();
            driven_lcd = lcd;
            describe_display(lcd);
            pending_layer = -1;
            fill_driver(param != nullptr ? static_cast<gui_lcd_driver*>(param) : &lcd->driver);
            if (gui_headless.on_init != nullptr) gui_headless.on_init(lcd);
            return 1;
        }
        case GUI_LCD_CMD_SET_ACTIVE_LAYER: {
            gui_layer* layer = static_cast<gui_layer*>(param);
            gui_headless_count.set_active_layer++;
            if (gui_headless.on_set_active_layer != nullptr) gui_headless.on_set_active_layer(layer);
            count_flush(layer);
            if (gui_headless.defer_confirm) {
                pending_layer = layer->num;
                pending_checksum = gui_headless_panel_present() ? gui_headless_band_checksum(layer) : 0;
                return 1;
            }
            gui_headless_panel_flush(layer);
            layer->pending = 0;
            gui_lcd_confirm_active_layer(layer->num);
            return 1;
        }
        default:
            return 0;
    }
}

// Rebuilds only the callback table inside lcd. no_layers takes effect at the next
// GUI_LCD_CMD_INIT, and a waiting flip stays waiting.
void gui_headless_apply_settings(gui_lcd* lcd) {
    if (lcd != nullptr) fill_driver(&lcd->driver);
}

// Mandatory callbacks, the optional test callbacks asked for, then the overrides.
static void fill_driver(gui_lcd_driver* driver) {
    gui_lcd_driver& d = *driver;
    d = gui_lcd_driver{};
    d.init = headless_init;
    d.is_ready = headless_is_ready;
    d.set_pixel = headless_set_pixel;
    d.get_pixel = headless_get_pixel;
    d.fill = headless_fill;
    d.copy = headless_copy;
    d.draw_hline = headless_draw_hline;
    d.draw_vline = headless_draw_vline;
    d.fill_rect = headless_fill_rect;
    gui_headless_install_optional(&d, gui_headless.optional, gui_headless.no_images);

    // Every non-null override entry replaces the callback in its slot.
    const gui_lcd_driver& o = gui_headless.override;
    if (o.init) d.init = o.init;
    if (o.is_ready) d.is_ready = o.is_ready;
    if (o.set_pixel) d.set_pixel = o.set_pixel;
    if (o.get_pixel) d.get_pixel = o.get_pixel;
    if (o.fill) d.fill = o.fill;
    if (o.copy) d.copy = o.copy;
    if (o.blend) d.blend = o.blend;
    if (o.draw_hline) d.draw_hline = o.draw_hline;
    if (o.draw_vline) d.draw_vline = o.draw_vline;
    if (o.fill_rect) d.fill_rect = o.fill_rect;
    if (o.draw_image16) d.draw_image16 = o.draw_image16;
    if (o.draw_image24) d.draw_image24 = o.draw_image24;
    if (o.draw_image32) d.draw_image32 = o.draw_image32;
    if (o.draw_char_alpha) d.draw_char_alpha = o.draw_char_alpha;
}

void gui_headless_reset_settings(void) { gui_headless = gui_headless_settings{}; }

// The end of a deferred flush, as a DMA-complete interrupt would report it: the panel receives the
// buffer as it is now, and a buffer that changed since it was handed over is counted.
uint8_t gui_headless_confirm(void) {
    if (pending_layer < 0 || driven_lcd == nullptr) return 0;
    const uint8_t num = static_cast<uint8_t>(pending_layer);
    pending_layer = -1;
    gui_layer* layer = &driven_lcd->layers[num];
    if (gui_headless_panel_present()) {
        if (gui_headless_band_checksum(layer) != pending_checksum) gui_headless_count.flush_mismatches++;
        gui_headless_panel_flush(layer);
    }
    layer->pending = 0;
    gui_lcd_confirm_active_layer(num);
    return 1;
}

int gui_headless_pending_layer(void) { return pending_layer; }

void gui_headless_reset_counters(void) { gui_headless_count = gui_headless_counters{}; }

// Counts calls, not pixels: one 100 x 50 fill adds 1. Reads through get_pixel and flips are left
// out.
uint32_t gui_headless_drawing_calls(void) {
    const gui_headless_counters& c = gui_headless_count;
    return c.set_pixel + c.fill + c.copy + c.blend + c.draw_hline + c.draw_vline + c.fill_rect +
           c.draw_image16 + c.draw_image24 + c.draw_image32 + c.draw_char_alpha;
}

uint32_t* gui_headless_frame(uint8_t num) {
    return num < layers.size() ? static_cast<uint32_t*>(layers[num].data) : nullptr;
}

gui_color gui_headless_panel_pixel(gui_dim x, gui_dim y) {
    if (gui_headless_panel_present()) return gui_headless_panel_read(x, y);
    return driven_lcd != nullptr ? gui_headless_pixel(driven_lcd->active_layer, x, y) : 0;
}

// A 0 can also be a stored pixel value, so it does not prove that the position was outside.
gui_color gui_headless_pixel(const gui_layer* layer, gui_dim x, gui_dim y) {
    if (layer == nullptr || layer->data == nullptr || x < 0 || y < 0 || x >= layer->width || y >= layer->height)
        return 0;
    return static_cast<const uint32_t*>(layer->data)[static_cast<int32_t>(y) * layer->width + x];
}
