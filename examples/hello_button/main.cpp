// Hello button: a window with a button that counts its clicks, on the in-memory display. The
// program clicks it once, waits until the new text is drawn, and writes the screen as a PNG.
//
//   hello_button OUT.png
#include <atomic>
#include <cstdio>

#include "gui.h"
#include "gui_headless.h"

static std::atomic<int> clicks{0};

static uint8_t on_button(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* p, gui_cmd_result* r) {
    if (cmd == GUI_CMD_CLICK) {  // runs on "gui_thread", which holds the core lock
        static char text[32];
        std::snprintf(text, sizeof text, "Clicked %d", ++clicks);
        gui_widget_set_text(h, text);
    }
    return gui_widget_call_type_handler(h, cmd, p, r);
}

// Waits, 20 ms at a time, until the shown frame has colour c at (x, y); 0 after 2 s.
static int wait_for(gui_dim x, gui_dim y, gui_color c) {
    for (int i = 0; i < 100; i++) {
        gui_delay(20);
        gui_core_lock(1);
        const gui_color now = gui_headless_pixel(gui_lcd_get_active_layer(), x, y);
        gui_core_unlock(1);
        if (now == c) return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2 || gui_init() != 0) return 2;
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* w = gui_window_create(1, 100, 60, 400, 250, nullptr, nullptr, 0);
    gui_widget_set_text(w, "Hello");
    gui_widget_obj* b = gui_button_create(2, 20, 20, 200, 40, w, on_button, 0);
    gui_widget_set_text(b, "Press me");
    gui_core_unlock(1);

    const gui_dim bx = 100 + 2 + 20, by = 60 + 30 + 20;  // the button's top-left on the screen
    if (!wait_for(bx + 5, by + 5, 0xFF808080)) return 1;
    gui_touch_data down{};  // a tap: press and release inside the button
    down.count = 1;
    down.x[0] = bx + 10;
    down.y[0] = by + 10;
    down.status = 1;
    gui_touch_data up = down;
    up.count = 0;
    up.status = 0;
    gui_input_touch_add(&down);
    gui_input_touch_add(&up);
    for (int i = 0; i < 100 && clicks == 0; i++) gui_delay(20);
    gui_core_lock(1);  // waits for the pass that took the click, and drew its new text, to end
    const uint8_t ok = clicks == 1 && gui_headless_write_png(gui_lcd_get_active_layer(), argv[1]);
    gui_core_unlock(1);
    return ok ? 0 : 1;
}
