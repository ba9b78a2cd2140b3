// The LED kind.
#include "gui_led.h"

#include "gui_draw.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_led");

namespace {

constexpr gui_color led_colors[] = {0xFF8080FF, 0xFF000080, 0xFF808080, 0xFF000000};

constexpr gui_widget_type led_type = {
    .name = "LED",
    .size = sizeof(gui_led),
    .flags = 0,
    .callback = gui_led_callback,
    .colors = led_colors,
    .color_count = gui_color_count(led_colors),
};

void set_param(gui_led* l, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_led* l, const gui_display* disp);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_led_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                               gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&led_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

// Checks the handle, not the kind: the index is bounded by the colour table of the widget's kind.
uint8_t gui_led_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &led_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_led_set(gui_widget_obj* h, uint8_t on) {
    GUI_WIDGET_CHECK_KIND(h, &led_type);
    return gui_widget_set_param(h, GUI_LED_PARAM_SET, &on, 1, 0);
}

uint8_t gui_led_toggle(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_KIND(h, &led_type);
    return gui_widget_set_param(h, GUI_LED_PARAM_TOGGLE, nullptr, 1, 0);
}

// The parent repaints too: a circle leaves the corners of the widget to what lies beneath.
uint8_t gui_led_set_type(gui_widget_obj* h, uint32_t type) {
    GUI_WIDGET_CHECK_KIND(h, &led_type);
    return gui_widget_set_param(h, GUI_LED_PARAM_TYPE, &type, 1, 1);
}

uint8_t gui_led_is_on(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_led, l, h, &led_type);
    return (l->flags & GUI_LED_FLAG_ON) != 0;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_led_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_led, l, h, &led_type);
    switch (cmd) {
        case GUI_CMD_SET_PARAM:
            set_param(l, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(l, param->display);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// A setting that needs a value and comes without one is ignored rather than read through null.
void set_param(gui_led* l, const gui_widget_param* p, gui_cmd_result* result) {
    switch (p->kind) {
        case GUI_LED_PARAM_TOGGLE:
            l->flags ^= GUI_LED_FLAG_ON;
            break;
        case GUI_LED_PARAM_SET:
            if (p->data != nullptr) {
                const uint8_t on = *static_cast<const uint8_t*>(p->data);
                l->flags = on ? (l->flags | GUI_LED_FLAG_ON) : (l->flags & ~GUI_LED_FLAG_ON);
            }
            break;
        case GUI_LED_PARAM_TYPE:
            if (p->data != nullptr) {
                l->type = *static_cast<const uint32_t*>(p->data);
                gui_widget_set_see_through(l, l->type != GUI_LED_TYPE_RECT);  // a disc leaves its corners unpainted
            }
            break;
        default:
            break;
    }
    result->u8 = 1;
}

// Circle: radius half the width, so it follows the width and a flat widget clips it to its own
// area. Rectangle: fill inside a one-pixel frame.
void draw(gui_led* l, const gui_display* disp) {
    const gui_dim x = l->abs_x, y = l->abs_y, w = l->abs_width, h = l->abs_height;
    const uint8_t on = (l->flags & GUI_LED_FLAG_ON) != 0;
    const gui_color fill = gui_widget_get_color(l, on ? GUI_LED_COLOR_ON : GUI_LED_COLOR_OFF);
    const gui_color line = gui_widget_get_color(l, on ? GUI_LED_COLOR_ON_BORDER : GUI_LED_COLOR_OFF_BORDER);
    if (l->type != GUI_LED_TYPE_RECT) {
        const gui_dim r = w / 2;
        gui_draw_fill_circle(disp, x + r, y + h / 2, r, fill);
        gui_draw_circle(disp, x + r, y + h / 2, r, line);
    } else {
        gui_draw_fill_rect(disp, x + 1, y + 1, w - 2, h - 2, fill);
        gui_draw_rect(disp, x, y, w, h, line);
    }
}

}  // namespace
