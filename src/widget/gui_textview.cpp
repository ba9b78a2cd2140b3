// The text view kind.
#include "gui_textview.h"

#include "gui_draw.h"
#include "gui_input.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_textview");

namespace {

constexpr gui_color textview_colors[] = {0xFFC6C6C6, 0xFF000000};

constexpr gui_widget_type textview_type = {
    .name = "TEXTVIEW",
    .size = sizeof(gui_textview),
    .flags = 0,
    .callback = gui_textview_callback,
    .colors = textview_colors,
    .color_count = gui_color_count(textview_colors),
};

constexpr uint8_t PADDING = 3;  // on all four sides of a new text view

void set_param(gui_textview* t, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_textview* t, const gui_display* disp);
void text_changed(gui_textview* t);
void update_see_through(gui_textview* t);
void key_press(gui_textview* t, const gui_key_data* key, gui_cmd_result* result);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_textview_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&textview_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_textview_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &textview_type);
    const uint8_t stored = gui_widget_set_color(h, index, color);
    if (stored && index == GUI_TEXTVIEW_COLOR_BG) {
        update_see_through(static_cast<gui_textview*>(h));
    }
    return stored;
}

uint8_t gui_textview_set_valign(gui_widget_obj* h, uint32_t align) {
    GUI_WIDGET_CHECK_KIND(h, &textview_type);
    return gui_widget_set_param(h, GUI_TEXTVIEW_PARAM_VALIGN, &align, 1, 1);
}

uint8_t gui_textview_set_halign(gui_widget_obj* h, uint32_t align) {
    GUI_WIDGET_CHECK_KIND(h, &textview_type);
    return gui_widget_set_param(h, GUI_TEXTVIEW_PARAM_HALIGN, &align, 1, 1);
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_textview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_textview, t, h, &textview_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            gui_widget_set_padding(t, PADDING);
            return 1;
        case GUI_CMD_INIT:
            update_see_through(t);  // no text yet
            return 0;
        case GUI_CMD_SET_PARAM:
            set_param(t, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(t, param->display);
            return 1;
        case GUI_CMD_CLICK:
            return 1;
        case GUI_CMD_KEY_PRESS:
            key_press(t, param->key, result);
            return 1;
        case GUI_CMD_TEXT_CHANGED:
            text_changed(t);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// A setting that comes without a value is ignored rather than read through null.
void set_param(gui_textview* t, const gui_widget_param* p, gui_cmd_result* result) {
    const auto* value = static_cast<const uint32_t*>(p->data);
    if (value != nullptr && p->kind == GUI_TEXTVIEW_PARAM_VALIGN) {
        t->valign = *value;
    } else if (value != nullptr && p->kind == GUI_TEXTVIEW_PARAM_HALIGN) {
        t->halign = *value;
    }
    result->u8 = 1;
}

// Background and text only while there is text to show; the text wraps in the padded box.
void draw(gui_textview* t, const gui_display* disp) {
    update_see_through(t);  // a font taken away sends no TEXT_CHANGED
    if (!gui_widget_has_drawable_text(t)) {
        return;
    }
    const gui_color bg = gui_widget_get_color(t, GUI_TEXTVIEW_COLOR_BG);
    if (bg != 0) {
        gui_draw_fill_rect(disp, t->abs_x, t->abs_y, t->abs_width, t->abs_height, bg);
    }
    const uint8_t align = static_cast<uint8_t>(t->halign) | static_cast<uint8_t>(t->valign);
    gui_text_params p;
    gui_widget_text_box(&p, t->abs_x + t->padding_left, t->abs_y + t->padding_top, gui_widget_get_inner_width(t),
                        gui_widget_get_inner_height(t), align, gui_widget_get_color(t, GUI_TEXTVIEW_COLOR_TEXT));
    p.flags = GUI_TEXT_FLAG_MULTILINE;
    gui_widget_draw_text(t, disp, &p);
}

// A view that stops having text stops painting, so what it showed must be painted over by the
// parent: otherwise the old text and background would stay on the screen.
void text_changed(gui_textview* t) {
    if (!gui_widget_has_drawable_text(t)) {
        gui_widget_invalidate_with_parent(t);
    }
    update_see_through(t);
}

// Without a background, and without text to show (when not even the background is drawn), the
// view paints nothing of its own: it is see-through then, so what lies beneath is drawn and
// repainted instead of leaving a leftover picture where the view hides it. A change repaints the
// parent beneath.
void update_see_through(gui_textview* t) {
    const uint8_t through = gui_widget_get_color(t, GUI_TEXTVIEW_COLOR_BG) == 0 || !gui_widget_has_drawable_text(t);
    if (((t->flags & GUI_WF_SEE_THROUGH) != 0) != through) {
        gui_widget_set_see_through(t, through);
        gui_widget_invalidate_with_parent(t);
    }
}

void key_press(gui_textview* t, const gui_key_data* key, gui_cmd_result* result) {
    if (gui_widget_text_key_input(t, key->keys)) {
        result->i32 = 0;  // consumed
    }
}

}  // namespace
