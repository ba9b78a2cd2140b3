// The simulator's driver control: describes the display, assigns the library heap and shows
// layers.
#include <cstring>

#include "gui_debug.h"
#include "gui_lcd_sdl.h"
#include "gui_mem.h"

GUI_MODULE("port/sdl/gui_lcd_sdl");

alignas(16) uint32_t gui_sdl_frame_buffer[GUI_SDL_WIDTH * GUI_SDL_HEIGHT];

std::atomic<uint8_t> gui_sdl_sdl_ready{0};
std::atomic<uint8_t> gui_sdl_frame_ready{0};
std::atomic<uint8_t> gui_sdl_mouse_down{0};

alignas(16) static uint8_t heap_area[GUI_SDL_HEAP_SIZE];
static gui_layer layers[2];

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

// Both layers share the one frame buffer, so the core's catch-up copy between them copies pixels
// onto themselves and the window always shows the latest drawing.
static uint8_t init_display(gui_lcd* lcd, gui_lcd_driver* driver) {
    static const gui_mem_region regions[] = {{heap_area, GUI_SDL_HEAP_SIZE}};
    gui_mem_assign_regions(regions, 1);

    lcd->pixel_size = 4;
    lcd->width = GUI_SDL_WIDTH;
    lcd->height = GUI_SDL_HEIGHT;
    lcd->layer_count = 2;
    lcd->layers = layers;
    for (uint8_t i = 0; i < 2; i++) {
        layers[i].num = i;
        layers[i].data = gui_sdl_frame_buffer;
    }

    memset(driver, 0, sizeof *driver);  // blend, images and glyph blocks stay null: software paths
    driver->init = gui_sdl_init;
    driver->is_ready = gui_sdl_is_ready;
    driver->set_pixel = gui_sdl_set_pixel;
    driver->get_pixel = gui_sdl_get_pixel;
    driver->fill = gui_sdl_fill;
    driver->copy = gui_sdl_copy;
    driver->draw_hline = gui_sdl_draw_hline;
    driver->draw_vline = gui_sdl_draw_vline;
    driver->fill_rect = gui_sdl_fill_rect;
    return 1;
}

// The window shows the shared buffer at its next turn, so the flip is confirmed at once, before
// the control call returns.
static uint8_t set_active_layer(gui_layer* layer) {
    layer->pending = 0;
    gui_sdl_frame_ready.store(1);
    gui_lcd_confirm_active_layer(layer->num);
    return 1;
}
