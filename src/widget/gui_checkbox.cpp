// The check box kind.
#include "gui_checkbox.h"

#include "gui_draw.h"
#include "gui_option_box.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_checkbox");

static_assert(GUI_CHECKBOX_COLOR_BG == GUI_OPTION_COLOR_BG && GUI_CHECKBOX_COLOR_FG == GUI_OPTION_COLOR_FG &&
                  GUI_CHECKBOX_COLOR_DISABLED_BG == GUI_OPTION_COLOR_DISABLED_BG &&
                  GUI_CHECKBOX_COLOR_TEXT == GUI_OPTION_COLOR_TEXT &&
                  GUI_CHECKBOX_FLAG_CHECKED == GUI_OPTION_FLAG_CHECKED &&
                  GUI_CHECKBOX_FLAG_DISABLED == GUI_OPTION_FLAG_DISABLED,
              "the option box steps read the check box's colours and state bits");

namespace {

constexpr gui_color checkbox_colors[] = {0xFFFFFFFF, 0xFF404040, 0xFF000000, 0xFF808080, 0xFF000000};

constexpr gui_widget_type checkbox_type = {
    .name = "CHECKBOX",
    .size = sizeof(gui_checkbox),
    .flags = 0,
    .callback = gui_checkbox_callback,
    .colors = checkbox_colors,
    .color_count = gui_color_count(checkbox_colors),
};

uint8_t change_checked(gui_checkbox* c, uint8_t checked);
void set_param(gui_checkbox* c, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_checkbox* c, const gui_display* disp);
void click(gui_checkbox* c);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_checkbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&checkbox_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_checkbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &checkbox_type);
    return gui_widget_set_color(h, index, color);
}

// The handler redraws when the state changes, so the setters ask for no invalidation.
uint8_t gui_checkbox_set_checked(gui_widget_obj* h, uint8_t checked) {
    GUI_WIDGET_CHECK_KIND(h, &checkbox_type);
    return gui_widget_set_param(h, GUI_CHECKBOX_PARAM_CHECKED, &checked, 0, 0);
}

uint8_t gui_checkbox_set_disabled(gui_widget_obj* h, uint8_t disabled) {
    GUI_WIDGET_CHECK_KIND(h, &checkbox_type);
    return gui_widget_set_param(h, GUI_CHECKBOX_PARAM_DISABLED, &disabled, 0, 0);
}

uint8_t gui_checkbox_is_checked(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_checkbox, c, h, &checkbox_type);
    return (c->flags & GUI_CHECKBOX_FLAG_CHECKED) != 0;
}

uint8_t gui_checkbox_is_disabled(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_checkbox, c, h, &checkbox_type);
    return (c->flags & GUI_CHECKBOX_FLAG_DISABLED) != 0;
}

// ---- Handler ------------------------------------------------------------------------------------

// Checks the kind like the public functions: a record of another kind is never read as a box.
uint8_t gui_checkbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_checkbox, c, h, &checkbox_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            gui_widget_set_see_through(c, 1);  // paints only its mark and text: a changed text needs what lies beneath
            return 1;
        case GUI_CMD_DRAW:
            draw(c, param->display);
            return 1;
        case GUI_CMD_CLICK:
            click(c);
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(c, param->param, result);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// Tells the application, then redraws; 0 when the box already had that state.
uint8_t change_checked(gui_checkbox* c, uint8_t checked) {
    if (!gui_option_set_bit(&c->flags, GUI_CHECKBOX_FLAG_CHECKED, checked)) {
        return 0;
    }
    gui_widget_notify(c, GUI_CMD_VALUE_CHANGED);
    gui_widget_invalidate(c);
    return 1;
}

// A setting that comes without a value is ignored rather than read through null.
void set_param(gui_checkbox* c, const gui_widget_param* p, gui_cmd_result* result) {
    const auto* value = static_cast<const uint8_t*>(p->data);
    if (value != nullptr && p->kind == GUI_CHECKBOX_PARAM_CHECKED) {
        change_checked(c, *value);
    } else if (value != nullptr && p->kind == GUI_CHECKBOX_PARAM_DISABLED) {
        if (gui_option_set_bit(&c->flags, GUI_CHECKBOX_FLAG_DISABLED, *value)) {
            gui_widget_invalidate(c);
        }
    }
    result->u8 = 1;
}

// Box fill inside a sunken frame, the focus frame, a cross of three parallel lines each way, text.
void draw(gui_checkbox* c, const gui_display* disp) {
    const gui_option_mark m = gui_option_mark_of(c, c->flags);
    const gui_dim x = m.x, y = m.y;
    gui_draw_fill_rect(disp, x + 1, y + 1, 18, 18, m.fill);
    gui_draw_rect_3d(disp, x, y, GUI_OPTION_MARK_SIZE, GUI_OPTION_MARK_SIZE, GUI_DRAW_3D_PRESSED);
    if (m.focus) {
        gui_draw_rect(disp, x + 2, y + 2, 16, 16, m.fg);
    }
    if (m.checked) {
        gui_draw_line(disp, x + 4, y + 5, x + 14, y + 15, m.fg);
        gui_draw_line(disp, x + 4, y + 4, x + 15, y + 15, m.fg);
        gui_draw_line(disp, x + 5, y + 4, x + 15, y + 14, m.fg);
        gui_draw_line(disp, x + 4, y + 14, x + 14, y + 4, m.fg);
        gui_draw_line(disp, x + 4, y + 15, x + 15, y + 4, m.fg);
        gui_draw_line(disp, x + 5, y + 15, x + 15, y + 5, m.fg);
    }
    gui_option_draw_text(c, disp);
}

void click(gui_checkbox* c) {
    if (!(c->flags & GUI_CHECKBOX_FLAG_DISABLED)) {
        change_checked(c, !(c->flags & GUI_CHECKBOX_FLAG_CHECKED));
    }
}

}  // namespace
