// The edit text kind.
#include "gui_edittext.h"

#include "gui_draw.h"
#include "gui_input.h"
#include "gui_touch.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_edittext");

namespace {

constexpr gui_color edittext_colors[] = {0xFFFFFFFF, 0xFF000000, 0xFF000000};

constexpr gui_widget_type edittext_type = {
    .name = "EDITTEXT",
    .size = sizeof(gui_edittext),
    .flags = 0,
    .callback = gui_edittext_callback,
    .colors = edittext_colors,
    .color_count = gui_color_count(edittext_colors),
};

void pre_init(gui_edittext* e);
void set_param(gui_edittext* e, const gui_widget_param* p, gui_cmd_result* result);
void draw(gui_edittext* e, const gui_display* disp);
void key_press(gui_edittext* e, const gui_key_data* key, gui_cmd_result* result);
void describe(gui_edittext* e, gui_text_field* field);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_edittext_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&edittext_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_edittext_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &edittext_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_edittext_set_multiline(gui_widget_obj* h, uint8_t multiline) {
    GUI_WIDGET_CHECK_KIND(h, &edittext_type);
    return gui_widget_set_param(h, GUI_EDITTEXT_PARAM_MULTILINE, &multiline, 1, 0);
}

uint8_t gui_edittext_get_multiline(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_edittext, e, h, &edittext_type);
    return (e->edit_flags & GUI_EDITTEXT_FLAG_MULTILINE) != 0;
}

uint8_t gui_edittext_set_valign(gui_widget_obj* h, uint32_t align) {
    GUI_WIDGET_CHECK_KIND(h, &edittext_type);
    return gui_widget_set_param(h, GUI_EDITTEXT_PARAM_VALIGN, &align, 1, 1);
}

uint8_t gui_edittext_set_halign(gui_widget_obj* h, uint32_t align) {
    GUI_WIDGET_CHECK_KIND(h, &edittext_type);
    return gui_widget_set_param(h, GUI_EDITTEXT_PARAM_HALIGN, &align, 1, 1);
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_edittext_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_edittext, e, h, &edittext_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            pre_init(e);
            return 1;
        case GUI_CMD_SET_PARAM:
            set_param(e, param->param, result);
            return 1;
        case GUI_CMD_DRAW:
            draw(e, param->display);
            return 1;
        case GUI_CMD_KEY_PRESS:
            key_press(e, param->key, result);
            return 1;
        case GUI_CMD_FOCUS_IN:
            gui_text_entry_open(e);
            return 1;
        case GUI_CMD_FOCUS_OUT:
            gui_text_entry_close();
            return 1;
        case GUI_CMD_TOUCH_START:
            result->i32 = GUI_TOUCH_STATUS_HANDLED;  // active and focused: the keyboard opens
            return 1;
        case GUI_CMD_TEXT_CHANGED:  // the keyboard's preview shows this text while it types here
            gui_text_entry_changed(e);
            return 1;
        case GUI_CMD_GET_FIELD:
            describe(e, param->field);
            return 1;
        case GUI_CMD_DELETE:
            gui_text_entry_deleted(e);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

void pre_init(gui_edittext* e) {
    e->valign = GUI_ALIGN_V_CENTER;
    e->halign = GUI_ALIGN_H_LEFT;
}

// A setting that comes without a value is ignored rather than read through null.
// The look the on-screen keyboard gives its preview of the field.
void describe(gui_edittext* e, gui_text_field* field) {
    field->bg = gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BG);
    field->fg = gui_widget_get_color(e, GUI_EDITTEXT_COLOR_FG);
    field->border = gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BORDER);
    field->align = static_cast<uint8_t>(e->halign | e->valign);
    field->multiline = static_cast<uint8_t>((e->edit_flags & GUI_EDITTEXT_FLAG_MULTILINE) != 0);
}

void set_param(gui_edittext* e, const gui_widget_param* p, gui_cmd_result* result) {
    result->u8 = 1;
    if (p->data == nullptr) {
        return;
    }
    switch (p->kind) {
        case GUI_EDITTEXT_PARAM_MULTILINE:
            if (*static_cast<const uint8_t*>(p->data)) {
                e->edit_flags |= GUI_EDITTEXT_FLAG_MULTILINE;
            } else {
                e->edit_flags &= ~GUI_EDITTEXT_FLAG_MULTILINE;
            }
            break;
        case GUI_EDITTEXT_PARAM_VALIGN:
            e->valign = *static_cast<const uint32_t*>(p->data);
            break;
        case GUI_EDITTEXT_PARAM_HALIGN:
            e->halign = *static_cast<const uint32_t*>(p->data);
            break;
        default:
            break;
    }
}

// Sunken frame, background, the focus frame, then the text: a line too wide shows its end and
// wrapped text too tall its last lines, with spaces kept as typed. Wrapped text that ends at the
// box bottom starts above the box, so the text is clipped at the box top: the lines scrolled out
// would otherwise be painted over the frame.
void draw(gui_edittext* e, const gui_display* disp) {
    const gui_dim x = e->abs_x, y = e->abs_y, w = e->abs_width, h = e->abs_height;
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BG));
    if (e->flags & GUI_WF_FOCUSED) {
        gui_draw_rect(disp, x + 3, y + 3, w - 6, h - 6, gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BORDER));
    }
    const uint8_t align = static_cast<uint8_t>(e->halign | e->valign);
    gui_text_params p;
    gui_widget_text_box(&p, x + 5, y + 5, w - 10, h - 10, align, gui_widget_get_color(e, GUI_EDITTEXT_COLOR_FG));
    p.flags = GUI_TEXT_FLAG_SHOW_END | GUI_TEXT_FLAG_SHOW_LAST_LINES;
    if (e->edit_flags & GUI_EDITTEXT_FLAG_MULTILINE) {
        p.flags |= GUI_TEXT_FLAG_MULTILINE;
    }
    gui_display text_clip = *disp;
    if (text_clip.y1 < p.y) {
        text_clip.y1 = p.y;
    }
    gui_widget_draw_text(e, &text_clip, &p);
}

// A key that edited the text is consumed; any other (TAB among them) is left to the core.
void key_press(gui_edittext* e, const gui_key_data* key, gui_cmd_result* result) {
    if (gui_widget_text_key_input(e, key->keys)) {
        result->i32 = 0;
    }
}

}  // namespace
