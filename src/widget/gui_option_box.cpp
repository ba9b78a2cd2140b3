// Steps shared by the option kinds (check box, radio box).
#include "gui_option_box.h"

// Turns an option widget's state byte into the position and colours of its mark, draws the text
// beside it, and switches single state bits; the state byte itself stays with the caller.
gui_option_mark gui_option_mark_of(gui_widget_obj* h, uint8_t state) {
    const uint8_t disabled = (state & GUI_OPTION_FLAG_DISABLED) != 0;
    gui_option_mark m;
    m.x = h->abs_x;
    // Centres the mark: in a widget 30 high it starts 5 pixels down.
    m.y = static_cast<gui_dim>(h->abs_y + (h->abs_height - GUI_OPTION_MARK_SIZE) / 2);
    m.fill = gui_widget_get_color(h, disabled ? GUI_OPTION_COLOR_DISABLED_BG : GUI_OPTION_COLOR_BG);
    m.fg = gui_widget_get_color(h, GUI_OPTION_COLOR_FG);
    m.checked = (state & GUI_OPTION_FLAG_CHECKED) != 0;
    m.focus = !disabled && (h->flags & GUI_WF_FOCUSED) != 0;
    return m;
}

void gui_option_draw_text(gui_widget_obj* h, const gui_display* disp) {
    gui_text_params p;
    gui_widget_text_box(&p, static_cast<gui_dim>(h->abs_x + GUI_OPTION_TEXT_X), static_cast<gui_dim>(h->abs_y + 1),
                        static_cast<gui_dim>(h->abs_width - GUI_OPTION_TEXT_X),
                        static_cast<gui_dim>(h->abs_height - 2), GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER,
                        gui_widget_get_color(h, GUI_OPTION_COLOR_TEXT));
    gui_widget_draw_text(h, disp, &p);
}

uint8_t gui_option_set_bit(uint8_t* state, uint8_t bit, uint8_t on) {
    const uint8_t next = on ? (*state | bit) : (*state & ~bit);
    // Reporting an unchanged byte as 0 lets the caller tell a real change from a repeated request.
    if (next == *state) {
        return 0;
    }
    *state = next;
    return 1;
}
