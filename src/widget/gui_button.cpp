// The button kind.
#include "gui_button.h"

#include "gui_draw.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_button");

namespace {

constexpr gui_color button_colors[] = {0xFF808080, 0xFF000000, 0xFF808080};

constexpr gui_widget_type button_type = {
    .name = "BUTTON",
    .size = sizeof(gui_button),
    .flags = 0,
    .callback = gui_button_callback,
    .colors = button_colors,
    .color_count = gui_color_count(button_colors),
};

void set_param(gui_button* b, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_button* b, const gui_display* disp);
void key_press(gui_button* b, const gui_key_data* key, gui_cmd_result* result);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_button_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                  gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&button_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters ------------------------------------------------------------------------------------

uint8_t gui_button_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &button_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_button_set_border_radius(gui_widget_obj* h, gui_dim radius) {
    GUI_WIDGET_CHECK_KIND(h, &button_type);
    return gui_widget_set_param(h, GUI_BUTTON_PARAM_BORDER_RADIUS, &radius, 1, 1);
}

uint8_t gui_button_set_3d(gui_widget_obj* h, uint8_t enable) {
    GUI_WIDGET_CHECK_KIND(h, &button_type);
    const uint32_t flags = enable ? (h->flags | GUI_WF_3D) : (h->flags & ~GUI_WF_3D);
    if (flags != h->flags) {
        h->flags = flags;
        gui_widget_invalidate(h);
    }
    return 1;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_button_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_button, b, h, &button_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            b->flags |= GUI_WF_3D;
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(b, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(b, param->display);
            return 1;
        case GUI_CMD_ACTIVE_IN:
        case GUI_CMD_ACTIVE_OUT:
            gui_widget_invalidate(b);  // the pressed look follows GUI_WF_ACTIVE
            return 1;
        case GUI_CMD_KEY_PRESS:
            key_press(b, param->key, result);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// A radius that comes without a value is ignored rather than read through null.
void set_param(gui_button* b, const gui_widget_param* p, gui_cmd_result* result) {
    if (p->kind == GUI_BUTTON_PARAM_BORDER_RADIUS && p->data != nullptr) {
        b->border_radius = *static_cast<const gui_dim*>(p->data);
    }
    result->u8 = 1;
}

// 3D: face inside a raised or sunken bevel. Flat: rounded face and outline, swapped while pressed.
void draw(gui_button* b, const gui_display* disp) {
    const gui_dim x = b->abs_x, y = b->abs_y, w = b->abs_width, h = b->abs_height;
    const uint8_t pressed = (b->flags & GUI_WF_ACTIVE) != 0;
    gui_color text;
    if (b->flags & GUI_WF_3D) {
        // Frame first: each of its lines is a band at an edge of what is still to paint, so a
        // deferred catch-up copy of the button's rectangle is skipped entirely.
        gui_draw_rect_3d(disp, x, y, w, h, pressed ? GUI_DRAW_3D_PRESSED : GUI_DRAW_3D_RAISED);
        gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, gui_widget_get_color(b, GUI_BUTTON_COLOR_BG));
        text = gui_widget_get_color(b, GUI_BUTTON_COLOR_FG);
    } else {
        const gui_color bg = gui_widget_get_color(b, GUI_BUTTON_COLOR_BG);
        const gui_color fg = gui_widget_get_color(b, GUI_BUTTON_COLOR_FG);
        const gui_color fill = pressed ? fg : bg;
        const gui_color line = pressed ? bg : fg;
        gui_draw_fill_rounded_rect(disp, x, y, w, h, b->border_radius, fill);
        gui_draw_rounded_rect(disp, x, y, w, h, b->border_radius, line);
        text = line;
    }
    gui_text_params p;
    gui_widget_text_box(&p, x + 1, y + 1, w - 2, h - 2, GUI_ALIGN_H_CENTER | GUI_ALIGN_V_CENTER, text);
    gui_widget_draw_text(b, disp, &p);
}

// Enter and line feed click the button; other keys are left to the core.
void key_press(gui_button* b, const gui_key_data* key, gui_cmd_result* result) {
    const uint8_t code = static_cast<uint8_t>(key->keys[0]);
    if (code != GUI_KEY_LF && code != GUI_KEY_CR) {
        return;
    }
    gui_widget_click(b);
    result->i32 = 0;
}

}  // namespace
