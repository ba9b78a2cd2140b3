// A converted picture and a converted font: badge.png (with transparent corners and a translucent
// middle) made into a gui_image by imgconv, shown over a coloured panel twice, and a label in
// Liberation Sans converted by fontconv with two ranges (Latin and the euro sign), on the
// in-memory display. Writes the screen as a PNG once it is drawn.
//
//   picture_font OUT.png
#include "gui.h"
#include "gui_headless.h"

extern const gui_image badge;      // badge.cpp, made by imgconv at build time
extern const gui_font label_font;  // label_font.cpp, made by fontconv at build time

int main(int argc, char** argv) {
    if (argc != 2 || gui_init() != 0) return 2;
    gui_core_lock(1);
    gui_widget_obj* panel = gui_container_create(1, 100, 80, 420, 200, nullptr, nullptr, 0);
    gui_container_set_color(panel, GUI_CONTAINER_COLOR_BG, 0xFF2E7D32);  // green shows through the badge
    for (int i = 0; i < 2; i++) {
        gui_widget_obj* image = gui_image_create(10 + i, 20.0f + 60.0f * i, 20, badge.x_size, badge.y_size, panel,
                                                 nullptr, 0);
        gui_image_set_source(image, &badge);
    }
    gui_widget_obj* label = gui_textview_create(20, 20, 100, 380, 40, panel, nullptr, 0);
    gui_widget_set_font(label, &label_font);
    gui_textview_set_color(label, GUI_TEXTVIEW_COLOR_BG, 0);  // no background: the panel beneath
    gui_textview_set_color(label, GUI_TEXTVIEW_COLOR_TEXT, 0xFFFFFFFF);
    gui_widget_set_text(label, "Caf\xC3\xA9 cr\xC3\xA8me: 3,50 \xE2\x82\xAC");  // é, è and U+20AC
    gui_core_unlock(1);

    // The panel's far corner is drawn last; the frame is whole once it shows the panel's colour.
    for (int i = 0; i < 100; i++) {
        gui_delay(20);
        gui_core_lock(1);
        const uint8_t drawn = gui_headless_pixel(gui_lcd_get_active_layer(), 100 + 419, 80 + 199) == 0xFF2E7D32 &&
                              gui_headless_write_png(gui_lcd_get_active_layer(), argv[1]);
        gui_core_unlock(1);
        if (drawn) return 0;
    }
    return 1;
}
