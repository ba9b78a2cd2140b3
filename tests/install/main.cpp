// A ten-line application: the library with a real "gui_thread", a window and a button drawn
// into the in-memory display, then its frame written as a PNG. Exits 0 when the button shows.
#include "gui.h"
#include "gui_headless.h"

int main(int argc, char** argv) {
    if (gui_init() != 0) return 1;
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);
    gui_widget_obj* w = gui_window_create(1, 100, 60, 400, 250, nullptr, nullptr, 0);
    gui_widget_set_text(w, "Installed");
    gui_widget_obj* b = gui_button_create(2, 20, 20, 160, 40, w, nullptr, 0);
    gui_widget_set_text(b, "Hello");
    gui_core_unlock(1);
    for (int i = 0; i < 100; i++) {  // "gui_thread" draws within a few passes
        gui_delay(20);
        gui_core_lock(1);
        const gui_color face = gui_headless_pixel(gui_lcd_get_active_layer(), 100 + 2 + 20 + 5, 60 + 30 + 20 + 5);
        if (face == 0xFF808080 && argc > 1) gui_headless_write_png(gui_lcd_get_active_layer(), argv[1]);
        gui_core_unlock(1);
        if (face == 0xFF808080) return 0;
    }
    return 1;
}
