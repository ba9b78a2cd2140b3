// The list box kind.
#include "gui_listbox.h"

#include "gui_draw.h"
#include "gui_list_rows.h"
#include "gui_mem.h"
#include "gui_touch.h"

// Implements a list of selectable text lines on top of the shared row steps. Each public call
// checks the widget's kind, and those that work on the rows build a fresh gui_list_rows view of
// the record and hand it to the shared step. The handler does the same for drawing, touch and
// keys, after PRE_INIT has set the starting state. An item is one allocated block that holds only
// a pointer to its text; the characters stay the caller's and must remain valid as long as the
// item shows them.
GUI_MODULE("src/widget/gui_listbox");

namespace {

// In the order of the colour indexes. The selected row's text has the same colour with and without
// focus; only its background changes.
constexpr gui_color listbox_colors[] = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF0000FF, 0xFF848484};

// The address of this constant also identifies the kind: creation and the kind checks both pass
// it.
constexpr gui_widget_type listbox_type = {
    .name = "LISTBOX",
    .size = sizeof(gui_listbox),
    .flags = 0,
    .callback = gui_listbox_callback,
    .colors = listbox_colors,
    .color_count = gui_color_count(listbox_colors),
};
// gui_list_rows_draw looks colours up by the GUI_LIST_COLOR_* indexes, while applications set them
// by the GUI_LISTBOX_* ones; if the two drifted apart, a set colour would appear in the wrong
// role.
static_assert(GUI_LISTBOX_COLOR_TEXT == GUI_LIST_COLOR_TEXT && GUI_LISTBOX_COLOR_SEL_FOC == GUI_LIST_COLOR_SEL_FOC &&
                  GUI_LISTBOX_COLOR_SEL_NOFOC == GUI_LIST_COLOR_SEL_NOFOC &&
                  GUI_LISTBOX_COLOR_SEL_FOC_BG == GUI_LIST_COLOR_SEL_FOC_BG &&
                  GUI_LISTBOX_COLOR_SEL_NOFOC_BG == GUI_LIST_COLOR_SEL_NOFOC_BG,
              "the shared rows paint by these roles");

gui_list_rows rows_of(gui_listbox* b);
void draw(gui_listbox* b, const gui_display* disp);
void paint_item(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p);
void click(gui_listbox* b, const gui_touch_state* t);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_listbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                   gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&listbox_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_listbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &listbox_type);
    return gui_widget_set_color(h, index, color);
}

uint8_t gui_listbox_add_string(gui_widget_obj* h, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    GUI_ASSERT_PARAM(text != nullptr);
    const gui_list_rows r = rows_of(b);
    // Tested before allocating, so a full list returns 0 with nothing to release.
    if (gui_list_rows_full(&r)) {
        return 0;
    }
    auto* item = static_cast<gui_listbox_item*>(gui_mem_calloc(1, sizeof(gui_listbox_item)));
    // A failed allocation leaves list and count as they were.
    if (item == nullptr) {
        return 0;
    }
    // Only the pointer is stored, so a buffer reused for the next line would change this one too.
    item->text = text;
    return gui_list_rows_add(&r, &item->list);
}

uint8_t gui_listbox_set_string(gui_widget_obj* h, uint16_t index, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    GUI_ASSERT_PARAM(text != nullptr);
    const gui_list_rows r = rows_of(b);
    // The cast relies on the list entry being the item's first member; a null result stays null
    // and is caught below.
    auto* item = reinterpret_cast<gui_listbox_item*>(gui_list_rows_nth(&r, index));
    if (item == nullptr) {
        return 0;
    }
    // The old text is simply dropped, not freed, because the list never owned it.
    item->text = text;
    gui_widget_invalidate(b);
    return 1;
}

uint8_t gui_listbox_delete_first_string(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    // On an empty list index 0 is already past the end, so the shared step returns 0.
    return gui_list_rows_delete(&r, 0, nullptr);
}

uint8_t gui_listbox_delete_last_string(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    // The count test comes first because an empty list would turn -1 into index 65535.
    return b->count > 0 && gui_list_rows_delete(&r, static_cast<uint16_t>(b->count - 1), nullptr);
}

uint8_t gui_listbox_delete_string(gui_widget_obj* h, uint16_t index) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    return gui_list_rows_delete(&r, index, nullptr);
}

uint8_t gui_listbox_set_slider_auto(gui_widget_obj* h, uint8_t on) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    return gui_list_rows_set_auto(&r, on);
}

uint8_t gui_listbox_set_slider_visibility(gui_widget_obj* h, uint8_t visible) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    return gui_list_rows_set_bar(&r, visible);
}

uint8_t gui_listbox_scroll(gui_widget_obj* h, int16_t step) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    return gui_list_rows_scroll(&r, step);
}

uint8_t gui_listbox_set_selection(gui_widget_obj* h, int16_t index) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    const gui_list_rows r = rows_of(b);
    // The int16_t index is passed on unchecked: the shared step turns negative values into -1 and
    // pins those past the end to the last item.
    return gui_list_rows_set_selection(&r, index);
}

int16_t gui_listbox_get_selection(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST_OR(gui_listbox, b, h, &listbox_type, -1);  // a bad handle selects nothing
    return b->selected;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_listbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_listbox, b, h, &listbox_type);
    // Built anew for every command, so item height and fitting rows follow the font and height of
    // the moment.
    const gui_list_rows r = rows_of(b);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            // Set with OR, so other bits already in the flag byte survive.
            b->listbox_flags |= GUI_LISTBOX_FLAG_SLIDER_AUTO;
            // 0 would name the first item, so "none selected" has to be set explicitly.
            b->selected = -1;
            b->slider_width = GUI_LIST_SLIDER_WIDTH;
            return 1;
        case GUI_CMD_DRAW:
            draw(b, param->display);
            return 1;
        case GUI_CMD_REMOVE:
            return 1;  // consent; the items stay until the widget is deleted
        case GUI_CMD_DELETE:
            // Null is right here because each item is a single calloc block and its text belongs
            // to the caller.
            gui_list_rows_free_all(&r, nullptr);
            return 1;
        case GUI_CMD_TOUCH_START:
            // The reference that gui_list_rows_drag measures from; without it the first move would
            // be compared with the previous touch.
            b->touch_y = param->touch->y_rel[0];
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            gui_list_rows_drag(&r, &b->touch_y, param->touch->y_rel[0]);  // the move is offered to the parent too
            return 1;
        case GUI_CMD_CLICK:
            click(b, param->touch);
            return 1;
        case GUI_CMD_KEY_PRESS:
            gui_list_rows_key(&r, param->key);  // the key is left to the core as well
            return 1;
        case GUI_CMD_SET_SELECTION:
            gui_list_rows_step_selection(&r, param->step);
            // Reported even when the step changed nothing, as on an empty list.
            result->i32 = 1;
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

gui_list_rows rows_of(gui_listbox* b) {
    const gui_dim ih = gui_list_rows_item_height(b->font);
    // Filled by position, so the order must match gui_list_rows. The three int16_t pointers and
    // the two flag bits would compile just as well if swapped. The pointers reach the live record,
    // while slider width, item height and fitting rows are copies, so a view must not be kept
    // across a change of font or size.
    return {b,
            &b->items,
            &b->count,
            &b->selected,
            &b->visible_start,
            &b->listbox_flags,
            GUI_LISTBOX_FLAG_SLIDER_ON,
            GUI_LISTBOX_FLAG_SLIDER_AUTO,
            b->slider_width,
            ih,
            gui_list_rows_fit(b->abs_height, ih)};
}

// Sunken frame, background, scroll bar, then the rows from the first visible item on.
void draw(gui_listbox* b, const gui_display* disp) {
    const gui_dim x = b->abs_x, y = b->abs_y, w = b->abs_width, h = b->abs_height;
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    // Starts two pixels in on each side, so the frame drawn before it stays visible.
    gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, gui_widget_get_color(b, GUI_LISTBOX_COLOR_BG));
    const gui_list_rows r = rows_of(b);
    // The bar is drawn before the rows because its result sets how wide they may be.
    const int32_t iw = gui_list_rows_draw_bar(&r, disp, x, y, w, h);
    // At width 200 with a bar of 30, iw is 170 and the highlight runs from x + 2 for 167 pixels,
    // ending just where the bar begins at x + 169. Without a bar iw is 199 and it ends at x + 198,
    // at the frame's inner edge.
    const gui_list_rows_layout l = {
        .sel_x = x + 2, .sel_width = iw - 3, .top = y + 2, .bottom = y + h - 2, .text_x = x + 4, .text_width = iw - 4};
    gui_list_rows_draw(&r, disp, &l, paint_item);
}

void paint_item(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p) {
    // p already carries the row's text box and the colour chosen for its selection state, so
    // nothing about selection is decided here.
    gui_draw_text(disp, h->font, reinterpret_cast<gui_listbox_item*>(item)->text, p);
}

// On the scroll bar the ends scroll; elsewhere the row under the touch is selected.
void click(gui_listbox* b, const gui_touch_state* t) {
    const gui_list_rows r = rows_of(b);
    // The bar is asked first, so a click on it never selects a row. The height test guards the
    // division below when there is no font.
    if (gui_list_rows_bar_click(&r, t->x_rel[0], t->y_rel[0]) || r.ih == 0) {
        return;
    }
    // With rows of 20, y = 45 is row 2; if the first visible item is 10, item 12 gets selected.
    gui_list_rows_click_row(&r, t->y_rel[0] / r.ih);
}

}  // namespace
