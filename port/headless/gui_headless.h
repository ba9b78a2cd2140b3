// In-memory display driver, no window. Used by the tests, the benchmarks and screenshot tools.
// By default an 800 x 480 display of 32-bit 0xAARRGGBB pixels with two layers on two separate
// frame buffers; the settings below choose another size or band mode, where the library renders
// into one or two band buffers and every band handed over is flushed into a panel memory, as a
// panel that keeps its own picture (SPI, 8080) would be written.
//
// It provides gui_lcd_driver_control. GUI_LCD_CMD_INIT assigns the library heap (one 4 MiB
// region) and fills the mandatory callbacks and the image blocks (16, 24 and 32 bpp, as every
// RAM port draws them: gui_image_blocks.h); the other optional ones stay null unless the settings
// below ask for them. GUI_LCD_CMD_SET_ACTIVE_LAYER confirms the flip (flushes the band) at once
// unless confirmation is deferred. Every callback counts its calls and the pixels it stores.
//
// Settings, counters and frame buffers are plain data without a lock: with a real
// "gui_thread" running, touch them only while holding the core lock.
#pragma once

#include <cstdint>

#include "gui_lcd.h"
#include "gui_panel_format.h"

inline constexpr gui_dim GUI_HEADLESS_WIDTH = 800;
inline constexpr gui_dim GUI_HEADLESS_HEIGHT = 480;
inline constexpr uint32_t GUI_HEADLESS_LAYERS = 2;
inline constexpr uint32_t GUI_HEADLESS_HEAP_SIZE = 4u * 1024u * 1024u;

// Test versions of the optional callbacks (bits of gui_headless_settings::optional), and the
// image blocks, which are installed unless their bits are in gui_headless_settings::no_images.
inline constexpr uint32_t GUI_HEADLESS_OPT_BLEND = 0x01;         // constant-alpha blend, opaque result
inline constexpr uint32_t GUI_HEADLESS_OPT_IMAGE16 = 0x02;       // images of 16 bpp (always on unless left out)
inline constexpr uint32_t GUI_HEADLESS_OPT_IMAGE24 = 0x04;       // images of 24 bpp (always on unless left out)
inline constexpr uint32_t GUI_HEADLESS_OPT_IMAGE32 = 0x08;       // images of 32 bpp (always on unless left out)
inline constexpr uint32_t GUI_HEADLESS_OPT_CHAR_ALPHA = 0x10;    // coverage bytes blended in a colour
inline constexpr uint32_t GUI_HEADLESS_OPT_ALL = 0x1F;
inline constexpr uint32_t GUI_HEADLESS_OPT_IMAGES = 0x0E;        // the three image blocks

// Pixel formats of the panel memory (gui_headless_settings::panel_format): the library's
// gui_panel_format values, laid out byte by byte as gui_panel_format.h describes. A flush converts
// the band's ARGB8888 pixels into it in one place (gui_headless_panel.cpp) with the library's
// converters, and gui_headless_panel_pixel widens them back with gui_panel_widen, so a 16-bit or
// 18-bit panel shows its colours as such a panel would.
inline constexpr uint8_t GUI_HEADLESS_PANEL_ARGB8888 = GUI_PANEL_ARGB8888;              // 4 bytes, the word
inline constexpr uint8_t GUI_HEADLESS_PANEL_RGB565 = GUI_PANEL_RGB565;                  // 2 bytes, low byte first
inline constexpr uint8_t GUI_HEADLESS_PANEL_RGB565_SWAPPED = GUI_PANEL_RGB565_SWAPPED;  // 2 bytes, high byte first
inline constexpr uint8_t GUI_HEADLESS_PANEL_RGB888 = GUI_PANEL_RGB888;                  // 3 bytes R, G, B
inline constexpr uint8_t GUI_HEADLESS_PANEL_RGB666 = GUI_PANEL_RGB666;                  // 3 bytes, 6 bits each

// ---- Settings -----------------------------------------------------------------------------------
// Read by GUI_LCD_CMD_INIT (size, bands, panel format, optional, no_images, override) and by every flip
// (defer_confirm). Change them before gui_init, or between passes and then call
// gui_headless_apply_settings (which re-installs the callbacks only). All zero is the default.
struct gui_headless_settings {
    uint8_t defer_confirm;      // 1: asynchronous flush, as with DMA: a flip (a band) stays pending
                                // until gui_headless_confirm; in band mode the panel is written then
    uint8_t no_layers;          // 1: GUI_LCD_CMD_INIT reports a display without layers
    uint32_t optional;          // GUI_HEADLESS_OPT_* test callbacks to install
    uint32_t no_images;         // GUI_HEADLESS_OPT_IMAGE* blocks to leave out (a driver without them)
    gui_lcd_driver override;    // every non-null entry replaces the driver's callback
    // Called with every layer handed over by GUI_LCD_CMD_SET_ACTIVE_LAYER, before it is confirmed.
    void (*on_set_active_layer)(const gui_layer* layer);
    gui_dim width, height;      // display size, 0: GUI_HEADLESS_WIDTH x GUI_HEADLESS_HEIGHT; the library
                                // refuses a size outside 1 x 1 .. GUI_LCD_MAX_SIZE, and so is no memory taken
    uint16_t band_rows;         // 0: two full-screen layers; N: band mode, buffers of display width x N
                                // pixels (at most the display's height)
    uint8_t band_layers;        // band buffers: 0 or 1 one, 2 two (more are described, and refused)
    uint8_t panel_format;       // GUI_HEADLESS_PANEL_*: the panel memory's pixels in band mode (full-frame
                                // mode shows its layers as they are); any other value is refused
    // Called at the end of GUI_LCD_CMD_INIT with the display described: a test may change the
    // description to one this port would not make (a band buffer without rows, ...).
    void (*on_init)(gui_lcd* lcd);
};

extern gui_headless_settings gui_headless;

void gui_headless_apply_settings(gui_lcd* lcd);  // re-install callbacks from the settings now
void gui_headless_reset_settings(void);          // back to the defaults (all zero)

// ---- Flips ----------------------------------------------------------------------------------------
uint8_t gui_headless_confirm(void);              // confirm a deferred flip; 0 when none is waiting
int gui_headless_pending_layer(void);            // num of the layer awaiting confirmation, -1 if none

// ---- Counters -----------------------------------------------------------------------------------
// Reset them before a pass to read that pass's figures.
struct gui_headless_counters {
    uint32_t init, is_ready, set_pixel, get_pixel, fill, copy, blend;
    uint32_t draw_hline, draw_vline, fill_rect;
    uint32_t draw_image16, draw_image24, draw_image32, draw_char_alpha;
    uint32_t set_active_layer;  // flips handed to the driver: frames, or bands in band mode
    uint64_t pixels_written;    // pixels stored by all callbacks together
    uint64_t pixels_copied;     // of those, the pixels stored by copy (the catch-up between layers)
    uint32_t bands_flushed;     // layers handed over with a non-empty area (a full-frame flip is one)
    uint64_t pixels_flushed;    // pixels of those areas, within the display
    uint32_t flush_mismatches;  // deferred bands whose buffer changed between hand-over and confirmation
};

extern gui_headless_counters gui_headless_count;

void gui_headless_reset_counters(void);
uint32_t gui_headless_drawing_calls(void);      // all pixel-writing callback calls together

// ---- Frame buffers and the panel ------------------------------------------------------------------
uint32_t* gui_headless_frame(uint8_t num);       // pixel (0, 0) of layer num's buffer, null if none
gui_color gui_headless_pixel(const gui_layer* layer, gui_dim x, gui_dim y);  // 0 outside the layer
// What the display shows at (x, y) as 0xAARRGGBB: in band mode the panel memory the flushes wrote,
// widened from its format (gui_panel_widen), otherwise the shown layer. 0 outside the display.
gui_color gui_headless_panel_pixel(gui_dim x, gui_dim y);
// Band mode's panel memory as the flushes wrote it: width x height pixels of the panel format,
// rows packed, top row first. Null in full-frame mode.
const uint8_t* gui_headless_panel_memory(void);

// Writes the layer as an 8-bit RGB PNG (the alpha byte is not shown by a display). 1 written, 0 failed.
uint8_t gui_headless_write_png(const gui_layer* layer, const char* path);
