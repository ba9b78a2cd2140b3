// The radio box kind.
#include "gui_radio.h"

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_option_box.h"
#include "gui_widget_kind.h"

GUI_MODULE("src/widget/gui_radio");

static_assert(GUI_RADIO_COLOR_BG == GUI_OPTION_COLOR_BG && GUI_RADIO_COLOR_FG == GUI_OPTION_COLOR_FG &&
                  GUI_RADIO_COLOR_DISABLED_BG == GUI_OPTION_COLOR_DISABLED_BG &&
                  GUI_RADIO_COLOR_TEXT == GUI_OPTION_COLOR_TEXT && GUI_RADIO_FLAG_CHECKED == GUI_OPTION_FLAG_CHECKED &&
                  GUI_RADIO_FLAG_DISABLED == GUI_OPTION_FLAG_DISABLED,
              "the option box steps read the radio box's colours and state bits");

namespace {

constexpr gui_color radio_colors[] = {0xFFFFFFFF, 0xFF404040, 0xFF000000, 0xFF808080, 0xFF000000};

constexpr gui_widget_type radio_type = {
    .name = "RADIOBOX",
    .size = sizeof(gui_radio),
    .flags = 0,
    .callback = gui_radio_callback,
    .colors = radio_colors,
    .color_count = gui_color_count(radio_colors),
};

gui_radio* member(gui_widget_obj* w, const gui_radio* r, uint8_t group);
const gui_list_root* siblings_of(const gui_radio* r);
uint8_t select_member(gui_radio* r);
void take_selection(gui_radio* r);
void join_group(gui_radio* r, uint8_t group);
void draw(gui_radio* r, const gui_display* disp);
void click(gui_radio* r);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_radio_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&radio_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------
// The radio box has no settings through GUI_CMD_SET_PARAM: its setters change the record.

uint8_t gui_radio_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &radio_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_radio_set_group(gui_widget_obj* h, uint8_t group) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    if (group != r->group) {
        join_group(r, group);
        gui_widget_invalidate(r);
    }
    return 1;
}

uint8_t gui_radio_get_group(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    return r->group;
}

// A selected member hands its new value to the whole group, even while disabled: it stays the
// group's selection, so the group must not go on reporting the old value.
uint8_t gui_radio_set_value(gui_widget_obj* h, uint32_t value) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    if (value != r->value) {
        r->value = value;
        if (r->flags & GUI_RADIO_FLAG_CHECKED) {
            take_selection(r);
        }
    }
    return 1;
}

uint32_t gui_radio_get_value(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    return r->value;
}

uint32_t gui_radio_get_selected_value(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    return r->selected_value;
}

uint8_t gui_radio_set_selected(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    return select_member(r);
}

uint8_t gui_radio_set_disabled(gui_widget_obj* h, uint8_t disabled) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    if (!gui_option_set_bit(&r->flags, GUI_RADIO_FLAG_DISABLED, disabled)) {
        return 0;
    }
    gui_widget_invalidate(r);
    return 1;
}

uint8_t gui_radio_is_disabled(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    return (r->flags & GUI_RADIO_FLAG_DISABLED) != 0;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_radio_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result*) {
    GUI_WIDGET_CHECK_CAST(gui_radio, r, h, &radio_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            gui_widget_set_see_through(r, 1);  // paints only its mark and text: a changed text needs what lies beneath
            return 1;
        case GUI_CMD_DRAW:
            draw(r, param->display);
            return 1;
        case GUI_CMD_CLICK:
            click(r);
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// w as a radio box of the group among r's siblings, other than r itself; else null.
gui_radio* member(gui_widget_obj* w, const gui_radio* r, uint8_t group) {
    if (w == r || w->type != &radio_type) {
        return nullptr;
    }
    gui_radio* s = static_cast<gui_radio*>(w);
    return s->group == group ? s : nullptr;
}

// The siblings: the parent's children, or the root list for a widget without parent.
const gui_list_root* siblings_of(const gui_radio* r) {
    return r->parent != nullptr ? &r->parent->children : &gui_core.root;
}

uint8_t select_member(gui_radio* r) {
    if (r->flags & GUI_RADIO_FLAG_DISABLED) {
        return 0;
    }
    take_selection(r);
    return 1;
}

// r becomes its group's selection: every other member learns r's value and loses its mark; r is
// told, also when it was selected already.
void take_selection(gui_radio* r) {
    for (auto* w : gui_list_items<gui_widget_obj>(siblings_of(r))) {
        gui_radio* s = member(w, r, r->group);
        if (s == nullptr) {
            continue;
        }
        s->selected_value = r->value;
        if (s->flags & GUI_RADIO_FLAG_CHECKED) {
            s->flags &= ~GUI_RADIO_FLAG_CHECKED;
            gui_widget_invalidate(s);
        }
    }
    if (!(r->flags & GUI_RADIO_FLAG_CHECKED)) {
        gui_widget_invalidate(r);
    }
    r->flags |= GUI_RADIO_FLAG_CHECKED;
    r->selected_value = r->value;
    gui_widget_notify(r, GUI_CMD_SELECTION_CHANGED);
}

// r takes the selected value of the group's first member. A selected member never leaves the
// group with two selections: when the group has one already, r gives up its own; otherwise r
// stays the selection and the group learns its value.
void join_group(gui_radio* r, uint8_t group) {
    gui_radio* first = nullptr;
    uint8_t group_has_selection = 0;
    for (auto* w : gui_list_items<gui_widget_obj>(siblings_of(r))) {
        gui_radio* s = member(w, r, group);
        if (s == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = s;
        }
        group_has_selection |= (s->flags & GUI_RADIO_FLAG_CHECKED) != 0;
    }
    if (first != nullptr) {
        r->selected_value = first->selected_value;
    }
    r->group = group;
    if (!(r->flags & GUI_RADIO_FLAG_CHECKED)) {
        return;
    }
    if (group_has_selection) {
        r->flags &= ~GUI_RADIO_FLAG_CHECKED;
        return;
    }
    for (auto* w : gui_list_items<gui_widget_obj>(siblings_of(r))) {
        gui_radio* s = member(w, r, group);
        if (s != nullptr) {
            s->selected_value = r->value;
        }
    }
    r->selected_value = r->value;
}

// Disc, outer ring, focus ring and selection dot around (x + 10, top + 10), then the text.
void draw(gui_radio* r, const gui_display* disp) {
    const gui_option_mark m = gui_option_mark_of(r, r->flags);
    const gui_dim cx = m.x + 10, cy = m.y + 10;
    gui_draw_fill_circle(disp, cx, cy, 10, m.fill);
    gui_draw_circle(disp, cx, cy, 10, gui_widget_get_color(r, GUI_RADIO_COLOR_BORDER));
    if (m.focus) {
        gui_draw_circle(disp, cx, cy, 8, m.fg);
    }
    if (m.checked) {
        gui_draw_fill_circle(disp, cx, cy, 5, m.fg);
    }
    gui_option_draw_text(r, disp);
}

void click(gui_radio* r) {
    if (select_member(r)) {
        gui_widget_invalidate(r);
    }
}

}  // namespace
