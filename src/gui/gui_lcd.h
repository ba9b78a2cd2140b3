// The display: layers (frame buffers in memory), the driver's callback table and its control
// entry. A port provides gui_lcd_driver_control and the callbacks; the core owns gui_lcd.
//
// Callback coordinates are relative to the layer; callers clip, callbacks do not. The offline of
// a block is the number of pixels skipped between the end of one row and the start of the next.
#pragma once

#include "gui_types.h"

struct gui_lcd;

struct gui_layer {
    uint8_t num;                    // index in gui_lcd::layers
    void* data;                     // pixel (0, 0)
    uint8_t pending;                // handed to the driver, not yet confirmed
    int16_t x1, y1, x2, y2;         // area redrawn for the flip it is handed over with; set before
                                    // GUI_LCD_CMD_SET_ACTIVE_LAYER, so the driver sees the current one
    int16_t width, height;          // pixels; rows are width pixels apart
    int16_t x_offset, y_offset;     // display position of pixel (0, 0)
};

struct gui_lcd_driver {
    uint8_t (*init)(gui_lcd* lcd);
    uint8_t (*is_ready)(gui_lcd* lcd);
    void (*set_pixel)(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_color color);
    gui_color (*get_pixel)(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y);
    void (*fill)(gui_lcd* lcd, gui_layer* layer, void* dst, gui_dim width, gui_dim height, gui_dim offline,
                 gui_color color);
    void (*copy)(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, gui_dim width, gui_dim height,
                 gui_dim dst_offline, gui_dim src_offline);
    // Optional: null means the redraw pass blends in software.
    void (*blend)(gui_lcd* lcd, gui_layer* layer, void* dst, const void* src, uint8_t alpha, uint8_t alpha2,
                  gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
    void (*draw_hline)(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color);
    void (*draw_vline)(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim length, gui_color color);
    void (*fill_rect)(gui_lcd* lcd, gui_layer* layer, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                      gui_color color);
    // Optional image blocks: null means images of that pixel size draw nothing.
    void (*draw_image16)(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                         gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
    void (*draw_image24)(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                         gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
    void (*draw_image32)(gui_lcd* lcd, gui_layer* layer, const gui_image* img, void* dst, const void* src,
                         gui_dim width, gui_dim height, gui_dim dst_offline, gui_dim src_offline);
    // Optional 8-bit alpha glyph block: src is width x height coverage bytes (0..255) painted in color.
    void (*draw_char_alpha)(gui_lcd* lcd, gui_layer* layer, void* dst, const uint8_t* src, gui_dim width,
                            gui_dim height, gui_dim dst_offline, gui_dim src_offline, gui_color color);
};

inline constexpr uint32_t GUI_LCD_FLAG_FLIP_PENDING = 0x01;

// How the driver's layers are used (gui_lcd::mode, set by the driver at GUI_LCD_CMD_INIT).
//   GUI_LCD_MODE_LAYERS: full-screen frame buffers; the core sets their size and offsets. With two
//     the core double-buffers and brings the drawing one up to date with a catch-up copy.
//   GUI_LCD_MODE_BANDS: a panel that keeps its own picture. The layers (one or two) are band
//     buffers; the driver sets each one's width x height to the pixels it holds (width at least the
//     display's, one row or more). The core renders each changed rectangle band by band into them,
//     the layer positioned over the band (x_offset, y_offset, width = the rectangle's width, rows
//     packed without gaps), and hands each finished band over with GUI_LCD_CMD_SET_ACTIVE_LAYER,
//     its x1..y2 the band's display rectangle. The driver sends it to the panel and confirms with
//     gui_lcd_confirm_active_layer, at once or later (a DMA-complete interrupt); until then the core
//     never writes that buffer. With two buffers the next band is drawn while one is being sent.
inline constexpr uint8_t GUI_LCD_MODE_LAYERS = 0;
inline constexpr uint8_t GUI_LCD_MODE_BANDS = 1;

inline constexpr gui_dim GUI_LCD_MAX_SIZE = 2048;     // largest display width and height
inline constexpr uint32_t GUI_LCD_MAX_BANDS = 2;      // band buffers a driver may describe

struct gui_lcd {
    gui_dim width, height;
    uint8_t pixel_size;          // bytes per pixel
    gui_layer* active_layer;     // shown (in band mode: the band last handed over)
    gui_layer* drawing_layer;    // written by the primitives (a temporary layer while blending)
    uint32_t layer_count;
    gui_layer* layers;
    uint32_t flags;              // GUI_LCD_FLAG_*
    gui_lcd_driver driver;
    uint8_t mode;                // GUI_LCD_MODE_*
};

// Control commands of gui_lcd_driver_control.
inline constexpr uint8_t GUI_LCD_CMD_INIT = 0;              // param: the gui_lcd_driver to fill
inline constexpr uint8_t GUI_LCD_CMD_SET_ACTIVE_LAYER = 1;  // param: the gui_layer to show next

// Provided by the port: 1 for a known command, 0 otherwise; sets *result to 0 when non-null.
uint8_t gui_lcd_driver_control(gui_lcd* lcd, uint8_t cmd, void* param, uint8_t* result);

// Called by the driver when layer num is shown: clears the pending flip and wakes "gui_thread".
void gui_lcd_confirm_active_layer(uint8_t num);
gui_dim gui_lcd_get_width(void);
gui_dim gui_lcd_get_height(void);
gui_layer* gui_lcd_get_active_layer(void);  // the layer shown last (a test or a screenshot reads it)
