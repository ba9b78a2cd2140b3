// Steps that many kinds share: text in a box, notifying the application, a click from a key.
#include "gui_widget_kind.h"

#include "gui_touch.h"

void gui_widget_text_box(gui_text_params* p, gui_dim x, gui_dim y, gui_dim width, gui_dim height, uint8_t align,
                         gui_color color) {
    // Must run first: it resets the whole structure, so fields assigned earlier would be lost.
    gui_draw_text_init(p);
    p->x = x;
    p->y = y;
    p->width = width;
    p->height = height;
    p->align = align;
    p->color1_width = width;
    p->color1 = color;
}

uint8_t gui_widget_draw_text(gui_widget_obj* h, const gui_display* disp, gui_text_params* p) {
    // Null or empty text, or a missing font, ends here with 0.
    if (!gui_widget_has_drawable_text(h)) {
        return 0;
    }
    // Text the widget does not own is translated here, whereas the check above saw the
    // untranslated string.
    gui_draw_text(disp, gui_widget_get_font(h), gui_widget_get_text(h), p);
    return 1;
}

void gui_widget_notify(gui_widget_obj* h, gui_cmd cmd) {
    gui_widget_send_command(h, cmd, nullptr, nullptr);
}

void gui_widget_click(gui_widget_obj* h) {
    gui_touch_state touch{};
    touch.widget_x = h->abs_x;
    touch.widget_y = h->abs_y;
    touch.widget_width = h->abs_width;
    touch.widget_height = h->abs_height;
    gui_cmd_param param;
    // Points to a local, so it is valid only until the send returns.
    param.touch = &touch;
    gui_cmd_result result;
    // Preset for handlers that leave the result untouched; nothing reads it afterwards.
    result.i32 = GUI_TOUCH_STATUS_CONTINUE;
    gui_widget_send_command(h, GUI_CMD_CLICK, &param, &result);
}
