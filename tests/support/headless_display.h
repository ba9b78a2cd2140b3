// The headless display on its own, without gui_init: for tests and benchmarks of the drawing and
// text primitives, which need a drawing layer but none of the rest of the library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"

// (Re)initialises the display through the driver's control entry with the current gui_headless
// settings: every layer as large as the display, layer 0 shown and drawn into and filled with
// `background`, the driver's counters zeroed. Returns layer 0, or null when the driver fails.
inline gui_layer* headless_display_install(gui_color background) {
    uint8_t result = 1;
    if (gui_lcd_driver_control(&gui_core.lcd, GUI_LCD_CMD_INIT, &gui_core.lcd.driver, &result) != 1 || result != 0 ||
        gui_core.lcd.layer_count == 0)
        return nullptr;
    for (uint32_t i = 0; i < gui_core.lcd.layer_count; i++) {
        gui_core.lcd.layers[i].width = gui_core.lcd.width;
        gui_core.lcd.layers[i].height = gui_core.lcd.height;
    }
    gui_layer* layer = &gui_core.lcd.layers[0];
    gui_core.lcd.active_layer = layer;
    gui_core.lcd.drawing_layer = layer;
    uint32_t* p = static_cast<uint32_t*>(layer->data);
    std::fill(p, p + static_cast<size_t>(layer->width) * layer->height, background);
    gui_headless_reset_counters();
    return layer;
}
