// The dropdown kind.
#include "gui_dropdown.h"

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_list_rows.h"
#include "gui_mem.h"
#include "gui_touch.h"

// Shows the chosen item in a closed box and, while open, a list of all items beside it, by making
// the widget itself four times as high. A click opens the list; the next click, or losing the
// focus, closes it, and a click on a row selects that row first. The opened flag decides how
// rows_of, draw and click divide the height, so open and close change flag, height and position
// together. The shared row helpers work on the widget's fields through the gui_list_rows that
// rows_of builds.
GUI_MODULE("src/widget/gui_dropdown");

namespace {

// Each entry is the default for the colour index equal to its position.
constexpr gui_color dropdown_colors[] = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF, 0xFF848484};

constexpr gui_widget_type dropdown_type = {
    .name = "DROPDOWN",
    .size = sizeof(gui_dropdown),
    .flags = 0,
    .callback = gui_dropdown_callback,
    .colors = dropdown_colors,
    .color_count = gui_color_count(dropdown_colors),
};
// The shared rows fetch their colours by the list's indexes, so these five must have the same
// values in both kinds.
static_assert(GUI_DROPDOWN_COLOR_TEXT == GUI_LIST_COLOR_TEXT && GUI_DROPDOWN_COLOR_SEL_FOC == GUI_LIST_COLOR_SEL_FOC &&
                  GUI_DROPDOWN_COLOR_SEL_NOFOC == GUI_LIST_COLOR_SEL_NOFOC &&
                  GUI_DROPDOWN_COLOR_SEL_FOC_BG == GUI_LIST_COLOR_SEL_FOC_BG &&
                  GUI_DROPDOWN_COLOR_SEL_NOFOC_BG == GUI_LIST_COLOR_SEL_NOFOC_BG,
              "the shared rows paint by these roles");

// A box 30 high opens to 120: 30 for the box and 90 for the list. rows_of, draw and click have the
// same split written out as a quarter and three heights, so a new factor must be carried into them
// too.
constexpr float OPEN_FACTOR = 4;  // open height in closed heights; the box keeps one of them

gui_list_rows rows_of(gui_dropdown* d);
void open(gui_dropdown* d);
void close(gui_dropdown* d);
void scale_height(gui_dropdown* d, float factor);
void shift_y(gui_dropdown* d, int32_t pixels);
void draw(gui_dropdown* d, const gui_display* disp);
void paint_item(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p);
void click(gui_dropdown* d, const gui_touch_state* t);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_dropdown_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&dropdown_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_dropdown_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &dropdown_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_dropdown_add_string(gui_widget_obj* h, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    GUI_ASSERT_PARAM(text != nullptr);
    const gui_list_rows r = rows_of(d);
    // Checked before the allocation, so a full list returns without an item that would have to be
    // freed again.
    if (gui_list_rows_full(&r)) {
        return 0;
    }
    auto* item = static_cast<gui_dropdown_item*>(gui_mem_calloc(1, sizeof(gui_dropdown_item)));
    if (item == nullptr) {
        return 0;
    }
    // Only the pointer is kept, so the caller's string must stay valid and in place for as long as
    // the item shows it.
    item->text = text;
    return gui_list_rows_add(&r, &item->list);
}

uint8_t gui_dropdown_set_string(gui_widget_obj* h, uint16_t index, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    GUI_ASSERT_PARAM(text != nullptr);
    const gui_list_rows r = rows_of(d);
    auto* item = reinterpret_cast<gui_dropdown_item*>(gui_list_rows_nth(&r, index));
    if (item == nullptr) {
        return 0;
    }
    // The previous string is not freed, since the item never owned it.
    item->text = text;
    gui_widget_invalidate(d);
    return 1;
}

uint8_t gui_dropdown_delete_first_string(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_delete(&r, 0, nullptr);
}

uint8_t gui_dropdown_delete_last_string(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    // Without the count test, an empty list would turn -1 into index 65535.
    return d->count > 0 && gui_list_rows_delete(&r, static_cast<uint16_t>(d->count - 1), nullptr);
}

uint8_t gui_dropdown_delete_string(gui_widget_obj* h, uint16_t index) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_delete(&r, index, nullptr);
}

uint8_t gui_dropdown_set_opendir(gui_widget_obj* h, uint32_t dir) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    // The direction is fixed while the list is open, because close undoes the shift that open made
    // by reading the same flag. Switching a box 30 high from down to up while open would make
    // close move it down by 90, though open had never moved it up.
    if ((d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED) ||
        (dir != GUI_DROPDOWN_OPENDIR_DOWN && dir != GUI_DROPDOWN_OPENDIR_UP)) {
        return 0;
    }
    const uint8_t flags = dir == GUI_DROPDOWN_OPENDIR_UP ? (d->dropdown_flags | GUI_DROPDOWN_FLAG_OPEN_UP)
                                                         : (d->dropdown_flags & ~GUI_DROPDOWN_FLAG_OPEN_UP);
    // Asking for the direction already set returns 0 as well. A real change needs no redraw,
    // because the closed box looks the same for both directions.
    if (flags == d->dropdown_flags) {
        return 0;
    }
    d->dropdown_flags = flags;
    return 1;
}

uint8_t gui_dropdown_set_slider_auto(gui_widget_obj* h, uint8_t on) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_set_auto(&r, on);
}

uint8_t gui_dropdown_set_slider_visibility(gui_widget_obj* h, uint8_t visible) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_set_bar(&r, visible);
}

uint8_t gui_dropdown_scroll(gui_widget_obj* h, int16_t step) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_scroll(&r, step);
}

uint8_t gui_dropdown_set_selection(gui_widget_obj* h, int16_t index) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_set_selection(&r, index);
}

int16_t gui_dropdown_get_selection(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST_OR(gui_dropdown, d, h, &dropdown_type, -1);  // a bad handle selects nothing
    return d->selected;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_dropdown_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_dropdown, d, h, &dropdown_type);
    // Built before the switch, so it describes the widget as it was when the command came in.
    // GUI_CMD_PRE_INIT must not use it, as its slider width is copied before the default is set.
    const gui_list_rows r = rows_of(d);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            d->dropdown_flags |= GUI_DROPDOWN_FLAG_SLIDER_AUTO;
            // Index 0 is the first item, so no selection needs a negative value.
            d->selected = -1;
            d->slider_width = GUI_LIST_SLIDER_WIDTH;
            return 1;
        case GUI_CMD_DRAW:
            draw(d, param->display);
            return 1;
        case GUI_CMD_REMOVE:
            return 1;  // consent; the items stay until the widget is deleted
        case GUI_CMD_DELETE:
            gui_list_rows_free_all(&r, nullptr);
            return 1;
        case GUI_CMD_FOCUS_OUT:
            // Does nothing when the list is already closed; an open one closes with its selection
            // unchanged.
            close(d);
            return 1;
        case GUI_CMD_TOUCH_START:
            // Remembers where the finger went down; the drag helper gets the field's address and
            // can move this reference point as the touch goes on.
            d->touch_y = param->touch->y_rel[0];
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            gui_list_rows_drag(&r, &d->touch_y, param->touch->y_rel[0]);  // the move is offered to the parent too
            return 1;
        case GUI_CMD_CLICK:
            click(d, param->touch);
            return 1;
        case GUI_CMD_KEY_PRESS:
            // The result is written only when the key was used; otherwise it keeps the value it
            // came with.
            if (gui_list_rows_key(&r, param->key)) {
                result->i32 = 0;
            }
            return 1;
        case GUI_CMD_SET_SELECTION:
            gui_list_rows_step_selection(&r, param->step);
            result->i32 = 1;
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The same number of rows fits in both states: three closed heights of list.
gui_list_rows rows_of(gui_dropdown* d) {
    const gui_dim ih = gui_list_rows_item_height(d->font);
    const int32_t h = d->abs_height;
    // A closed height of 30 gives 3 * 30 = 90, and the open height of 120 gives 120 - 30 = 90.
    // Scrolling or selecting while closed therefore reckons with the rows the open list will show.
    const int32_t list = (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED) ? h - h / 4 : 3 * h;
    return {d,
            &d->items,
            &d->count,
            &d->selected,
            &d->visible_start,
            &d->dropdown_flags,
            GUI_DROPDOWN_FLAG_SLIDER_ON,
            GUI_DROPDOWN_FLAG_SLIDER_AUTO,
            d->slider_width,
            ih,
            gui_list_rows_fit(list, ih)};
}

void open(gui_dropdown* d) {
    if (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED) {
        return;
    }
    d->dropdown_flags |= GUI_DROPDOWN_FLAG_OPENED;
    scale_height(d, OPEN_FACTOR);
}

// The next opening shows the selected item in the first row where the items allow it.
void close(gui_dropdown* d) {
    if (!(d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED)) {
        return;
    }
    d->dropdown_flags &= ~GUI_DROPDOWN_FLAG_OPENED;
    scale_height(d, 1 / OPEN_FACTOR);
    const gui_list_rows r = rows_of(d);
    int32_t top = 0;
    if (d->selected >= 0) {
        top = d->selected + r.vis < d->count ? d->selected : d->count - r.vis;
    }
    d->visible_start = static_cast<int16_t>(top > 0 ? top : 0);
}

// Scales the height request in its own unit. Opening upward, the widget's bottom edge (the box's
// outer edge, as the top edge is opening downward) stays where it is: the top moves by the change
// of the resolved height. Three closed heights would not do with a height in percent: the open
// height is rounded to pixels on its own, up to 2 pixels off four rounded closed heights.
void scale_height(gui_dropdown* d, float factor) {
    const int32_t before = d->abs_height;
    gui_widget_set_height_value(d, gui_widget_get_height_value(d, nullptr) * factor);
    if (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP) {
        shift_y(d, before - d->abs_height);
    }
    gui_widget_invalidate(d);  // the look changes also where the size does not (expanded, or no height)
}

// Moves the widget down by `pixels`, in the unit its y is stored in. A y in percent is a share of
// the parent's inner height (the display's without a parent), so the step is measured against
// that too, or the box would not stay in place in a padded parent.
void shift_y(gui_dropdown* d, int32_t pixels) {
    uint8_t percent = 0;
    const float y = gui_widget_get_y_value(d, &percent);
    float step = static_cast<float>(pixels);
    if (percent) {
        const int32_t inner = d->parent != nullptr ? gui_widget_get_inner_height(d->parent) : gui_core.lcd.height;
        step = inner > 0 ? step * 100.0f / static_cast<float>(inner) : 0.0f;
    }
    gui_widget_set_y_value(d, y + step);
}

// Closed: a raised box. Open: a sunken box (a quarter of the height) and a sunken list.
void draw(gui_dropdown* d, const gui_display* disp) {
    const gui_dim x = d->abs_x, y = d->abs_y, w = d->abs_width, h = d->abs_height;
    const gui_color bg = gui_widget_get_color(d, GUI_DROPDOWN_COLOR_BG);
    const uint8_t opened = (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED) != 0;
    // The list takes what the division leaves over: a height of 122 splits into 30 and 92. click
    // uses the same quarter, so touches match what is drawn.
    const int32_t q = opened ? h / 4 : h, lh = h - q;
    const uint8_t up = (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP) != 0;
    // Opened upwards, the list starts at the widget's top and the box lies below it; otherwise the
    // box comes first.
    const int32_t box_top = opened && up ? y + lh : y, list_top = up ? y : y + q;
    if (!opened) {
        gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_RAISED);
        gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, bg);
    } else {
        gui_draw_rect_3d(disp, x, box_top, w, q, GUI_DRAW_3D_PRESSED);
        gui_draw_fill_rect(disp, x + 2, box_top + 2, w - 4, q - 4, bg);
        gui_draw_fill_rect(disp, x + 2, list_top + 2, w - 4, lh - 4, bg);
        gui_draw_rect_3d(disp, x, list_top, w, lh, GUI_DRAW_3D_PRESSED);
    }
    const gui_list_rows r = rows_of(d);
    auto* chosen =
        reinterpret_cast<gui_dropdown_item*>(d->selected >= 0 ? gui_list_rows_nth(&r, d->selected) : nullptr);
    // No selection leaves the box blank, and without a font there is nothing to draw the text
    // with.
    if (chosen != nullptr && d->font != nullptr) {
        gui_text_params p;
        gui_widget_text_box(&p, x + 3, box_top + 3, w - 6, q - 6, GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER,
                            gui_widget_get_color(d, GUI_DROPDOWN_COLOR_TEXT));
        gui_draw_text(disp, d->font, chosen->text, &p);
    }
    // Placed after the text, because the chosen item is shown in both states.
    if (!opened) {
        return;
    }
    const int32_t iw = gui_list_rows_draw_bar(&r, disp, x, list_top, w, lh);
    // For a returned width of 100, the highlight runs from x + 2 to x + 99 and the text from x + 4
    // to x + 98, so the text stays inside the highlight.
    const gui_list_rows_layout l = {.sel_x = x + 2,
                                    .sel_width = iw - 3,
                                    .top = list_top + 2,
                                    .bottom = list_top + lh,
                                    .text_x = x + 4,
                                    .text_width = iw - 6};
    gui_list_rows_draw(&r, disp, &l, paint_item);
}

void paint_item(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p) {
    // The cast holds only while the list entry is the first member of gui_dropdown_item.
    gui_draw_text(disp, h->font, reinterpret_cast<gui_dropdown_item*>(item)->text, p);
}

// Closed: open. Open: a click on the box only closes; a click on a row selects it, then closes.
// The scroll bar has no zones here: a click on it counts for the row beside it.
void click(gui_dropdown* d, const gui_touch_state* t) {
    // The first click only opens; where it landed does not matter.
    if (!(d->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED)) {
        open(d);
        return;
    }
    const int32_t h = d->abs_height, q = h / 4, y = t->y_rel[0];
    const uint8_t up = (d->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP) != 0;
    const int32_t box_start = up ? h - q : 0;
    // Open downwards at height 120, y from 0 to 30 is the box, and y 75 with rows 20 high gives
    // (75 - 30) / 20, row 2. Open upwards, the box starts at 90 and y 45 gives 45 / 20, also row
    // 2.
    if (y < box_start || y > box_start + q) {
        const gui_list_rows r = rows_of(d);
        // Guards the division when there is no row height.
        if (r.ih > 0) {
            gui_list_rows_click_row(&r, (up ? y : y - q) / r.ih);
        }
        gui_list_rows_fix(&r);
    }
    // Comes last because the row above is worked out from the open height and the view position,
    // and close changes both.
    close(d);
}

}  // namespace
