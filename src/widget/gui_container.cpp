// The container kind.
#include "gui_container.h"

#include "gui_draw.h"
#include "gui_widget_kind.h"

// Supplies the constant type record that ties the default colour, record size and handler
// together, and passes it to the widget core at creation. Commands then arrive at
// gui_container_callback, which paints on a draw command and declines the others. The setter and
// the handler both check the handle against that same record before they go on.
GUI_MODULE("src/widget/gui_container");

namespace {

constexpr gui_color container_colors[] = {0xFF5590B7};

// The plain widget record is large enough because draw reads inherited fields only; a field added
// for this kind would need its own struct and that struct's size here.
constexpr gui_widget_type container_type = {
    .name = "CONTAINER",
    .size = sizeof(gui_widget_obj),
    .flags = GUI_TF_ALLOW_CHILDREN,
    .callback = gui_container_callback,
    .colors = container_colors,
    .color_count = gui_color_count(container_colors),
};

void draw(gui_widget_obj* h, const gui_display* disp);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_container_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                     gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&container_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_container_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &container_type);
    return gui_widget_set_color(h, index, color);
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_container_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    GUI_WIDGET_CHECK_KIND(h, &container_type);
    switch (cmd) {
        case GUI_CMD_DRAW:
            draw(h, param->display);
            return 1;
        default:
            // A 0 leaves the command unanswered, with the result untouched.
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The whole rectangle in the background colour; the fill skips colour 0.
void draw(gui_widget_obj* h, const gui_display* disp) {
    gui_draw_fill_rect(disp, h->abs_x, h->abs_y, h->abs_width, h->abs_height,
                       gui_widget_get_color(h, GUI_CONTAINER_COLOR_BG));
}

}  // namespace
