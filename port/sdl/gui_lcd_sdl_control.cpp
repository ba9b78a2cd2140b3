// The simulator's driver control: describes the display, assigns the library heap and shows
// layers.
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "gui_debug.h"
#include "gui_lcd_sdl.h"
#include "gui_mem.h"

GUI_MODULE("port/sdl/gui_lcd_sdl");

alignas(16) uint32_t gui_sdl_frame_buffer[GUI_SDL_SIZE_MAX * GUI_SDL_SIZE_MAX];

std::atomic<uint8_t> gui_sdl_sdl_ready{0};
std::atomic<uint8_t> gui_sdl_frame_ready{0};
std::atomic<uint8_t> gui_sdl_mouse_down{0};

static uint8_t* heap_area;  // the library's heap, of the settings' size, taken at the first start
static gui_layer layers[2];
static std::vector<uint32_t> band_buffer;  // band mode: the one band buffer

static uint8_t init_display(gui_lcd* lcd, gui_lcd_driver* driver);
static uint8_t set_active_layer(gui_layer* layer);

uint8_t gui_lcd_driver_control(gui_lcd* lcd, uint8_t cmd, void* param, uint8_t* result) {
    GUI_ASSERT_PARAM(lcd != nullptr);
    uint8_t handled = 0;
    switch (cmd) {
        case GUI_LCD_CMD_INIT:
            GUI_ASSERT_PARAM(param != nullptr);
            handled = init_display(lcd, static_cast<gui_lcd_driver*>(param));
            break;
        case GUI_LCD_CMD_SET_ACTIVE_LAYER:
            GUI_ASSERT_PARAM(param != nullptr);
            handled = set_active_layer(static_cast<gui_layer*>(param));
            break;
        default:
            return 0;
    }
    if (result != nullptr) *result = 0;
    return handled;
}

// Full frames: both layers share the one frame buffer, so the core's catch-up copy between them
// copies pixels onto themselves and the window always shows the latest drawing. Band mode: one
// band buffer of display width x band rows, and the frame buffer is the panel's memory.
static uint8_t init_display(gui_lcd* lcd, gui_lcd_driver* driver) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    if (heap_area == nullptr) {
        // Not touched before the library uses it, so a large heap costs only what is used.
        heap_area = new (std::align_val_t{16}, std::nothrow) uint8_t[settings.heap_bytes];
        if (heap_area != nullptr) {
            const gui_mem_region region{heap_area, settings.heap_bytes};
            gui_mem_assign_regions(&region, 1);
        } else {
            printf("PC Simulator: no memory for a heap of %u bytes\r\n", static_cast<unsigned>(settings.heap_bytes));
        }
    }

    lcd->pixel_size = 4;
    lcd->width = static_cast<gui_dim>(settings.width);
    lcd->height = static_cast<gui_dim>(settings.height);
    layers[0] = layers[1] = gui_layer{};
    layers[1].num = 1;
    lcd->layers = layers;
    if (settings.band_rows > 0) {
        band_buffer.assign(static_cast<size_t>(settings.width) * settings.band_rows, 0);
        lcd->mode = GUI_LCD_MODE_BANDS;
        lcd->layer_count = 1;
        layers[0].data = band_buffer.data();
        layers[0].width = lcd->width;
        layers[0].height = static_cast<gui_dim>(settings.band_rows);
    } else {
        lcd->mode = GUI_LCD_MODE_LAYERS;
        lcd->layer_count = 2;
        layers[0].data = layers[1].data = gui_sdl_frame_buffer;
    }

    memset(driver, 0, sizeof *driver);  // blend and glyph blocks stay null: software paths
    driver->init = gui_sdl_init;
    driver->is_ready = gui_sdl_is_ready;
    driver->set_pixel = gui_sdl_set_pixel;
    driver->get_pixel = gui_sdl_get_pixel;
    driver->fill = gui_sdl_fill;
    driver->copy = gui_sdl_copy;
    driver->draw_hline = gui_sdl_draw_hline;
    driver->draw_vline = gui_sdl_draw_vline;
    driver->fill_rect = gui_sdl_fill_rect;
    driver->draw_image16 = gui_sdl_draw_image16;
    driver->draw_image24 = gui_sdl_draw_image24;
    driver->draw_image32 = gui_sdl_draw_image32;
    return 1;
}

// The window shows the shared buffer as soon as it may present again, so the flip is confirmed at
// once, before the control call returns. A band is first written into the panel's memory, row by
// row, in the panel's colours. With --show-redraw the rectangle handed over is noted to be
// outlined.
static uint8_t set_active_layer(gui_layer* layer) {
    const gui_sdl_settings settings = gui_sdl_get_settings();
    if (settings.band_rows > 0 && layer->data != gui_sdl_frame_buffer) {
        const uint32_t* src = static_cast<const uint32_t*>(layer->data);
        for (int r = 0; r < layer->height; r++) {
            const int y = layer->y_offset + r;
            if (y < 0 || y >= settings.height || layer->x_offset < 0 || layer->x_offset + layer->width > settings.width)
                continue;
            uint32_t* dst = gui_sdl_frame_buffer + static_cast<size_t>(y) * settings.width + layer->x_offset;
            const uint32_t* row = src + static_cast<size_t>(r) * layer->width;
            if (settings.format == GUI_PANEL_ARGB8888) {
                memcpy(dst, row, static_cast<size_t>(layer->width) * 4);
            } else {
                gui_sdl_panel_view(settings.format, dst, row, static_cast<size_t>(layer->width));
            }
        }
    }
    if (settings.show_redraw) {
        const auto within = [](int v, int high) { return v < 0 ? 0 : v > high ? high : v; };
        gui_sdl_redraw_note(within(layer->x1, settings.width), within(layer->y1, settings.height),
                            within(layer->x2, settings.width), within(layer->y2, settings.height));
    }
    layer->pending = 0;
    gui_sdl_post_frame();
    gui_lcd_confirm_active_layer(layer->num);
    return 1;
}
