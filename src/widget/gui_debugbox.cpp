// The debug box kind.
#include "gui_debugbox.h"

#include <cstring>

#include "gui_draw.h"
#include "gui_list_rows.h"
#include "gui_mem.h"
#include "gui_touch.h"

// Keeps copied text lines in a linked list and shows the part of it that fits the widget. An
// append allocates the line, evicts old ones, links the new one, moves the view to it and asks for
// a redraw. Drawing and scrolling go through the shared row helpers, which get a gui_list_rows
// built afresh by rows_of; it points at the widget's own count, view position and flags, so what
// the helpers change is changed in the widget.
GUI_MODULE("src/widget/gui_debugbox");

namespace {

constexpr gui_color debugbox_colors[] = {0xFFFFFFFF, 0xFF000000};

constexpr gui_widget_type debugbox_type = {
    .name = "DEBUGBOX",
    .size = sizeof(gui_debugbox),
    .flags = 0,
    .callback = gui_debugbox_callback,
    .colors = debugbox_colors,
    .color_count = gui_color_count(debugbox_colors),
};
// The shared rows look the text colour up by the list's index, so a different index here would
// paint the lines in the wrong entry of debugbox_colors.
static_assert(GUI_DEBUGBOX_COLOR_TEXT == GUI_LIST_COLOR_TEXT, "the shared rows paint by this role");

constexpr int16_t MAX_COUNT = 15;  // lines kept by a new debug box

gui_list_rows rows_of(gui_debugbox* d);
void draw(gui_debugbox* d, const gui_display* disp);
void paint_line(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p);
void touch_move(gui_debugbox* d, const gui_touch_state* t);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_debugbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&debugbox_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_debugbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &debugbox_type);
    return gui_widget_set_color(h, index, color);
}

// The oldest lines make room before the new one is counted, so the count never passes the maximum.
uint8_t gui_debugbox_add_string(gui_widget_obj* h, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    GUI_ASSERT_PARAM(text != nullptr);
    const size_t len = strlen(text);
    // Keeps the 32-bit size below from wrapping: the longest length let through makes record, text
    // and terminator add up to exactly UINT32_MAX.
    if (len >= UINT32_MAX - sizeof(gui_debugbox_item)) {
        return 0;
    }
    // Allocated before any old line is dropped, so running out of memory leaves the log as it was.
    auto* line =
        static_cast<gui_debugbox_item*>(gui_mem_calloc(1, static_cast<uint32_t>(sizeof(gui_debugbox_item) + len + 1)));
    if (line == nullptr) {
        return 0;
    }
    line->text = reinterpret_cast<char*>(line + 1);
    memcpy(line->text, text, len + 1);
    // With 15 lines held and a maximum of 15, one line goes. After the maximum is lowered to 5,
    // the next append drops 11, leaving 4 plus the new one. The entry is the first member of the
    // line, so freeing it frees the whole block.
    while (d->count >= d->max_count && d->items.first != nullptr) {
        gui_mem_free(gui_list_remove(&d->items, d->items.first));
        --d->count;
    }
    gui_list_add(&d->items, &line->list);
    ++d->count;
    d->visible_start = d->count;  // the consistency step brings the newest line into the last row
    const gui_list_rows r = rows_of(d);
    gui_list_rows_fix(&r);
    gui_widget_invalidate(d);
    return 1;
}

uint8_t gui_debugbox_set_slider_auto(gui_widget_obj* h, uint8_t on) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_set_auto(&r, on);
}

uint8_t gui_debugbox_set_slider_visibility(gui_widget_obj* h, uint8_t visible) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_set_bar(&r, visible);
}

uint8_t gui_debugbox_scroll(gui_widget_obj* h, int16_t step) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    const gui_list_rows r = rows_of(d);
    return gui_list_rows_scroll(&r, step);
}

uint8_t gui_debugbox_set_max_items(gui_widget_obj* h, int16_t max) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    // With a maximum of 0, the append would empty the list and still add its line, ending above
    // the limit.
    GUI_ASSERT_PARAM(max > 0);
    d->max_count = max;
    return 1;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_debugbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_debugbox, d, h, &debugbox_type);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            d->debugbox_flags |= GUI_DEBUGBOX_FLAG_SLIDER_AUTO;
            d->slider_width = GUI_LIST_SLIDER_WIDTH;
            d->max_count = MAX_COUNT;
            return 1;
        case GUI_CMD_DRAW:
            draw(d, param->display);
            return 1;
        case GUI_CMD_REMOVE:
            return 1;  // consent; the lines stay until the widget is deleted
        case GUI_CMD_DELETE: {
            const gui_list_rows r = rows_of(d);
            gui_list_rows_free_all(&r, nullptr);  // each line is one block with its copy
            return 1;
        }
        case GUI_CMD_TOUCH_START:
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            touch_move(d, param->touch);  // the move is offered to the parent too
            return 1;
        default:
            return 0;
    }
}

// ---- Static helpers -----------------------------------------------------------------------------

namespace {

// The debug box has no selection.
gui_list_rows rows_of(gui_debugbox* d) {
    // Worked out on every call, so a changed font or height counts from the next call on.
    const gui_dim ih = gui_list_rows_item_height(d->font);
    // The values are positional and must follow the member order of gui_list_rows; the null stands
    // where a kind with a selection passes its address.
    return {d,
            &d->items,
            &d->count,
            nullptr,
            &d->visible_start,
            &d->debugbox_flags,
            GUI_DEBUGBOX_FLAG_SLIDER_ON,
            GUI_DEBUGBOX_FLAG_SLIDER_AUTO,
            d->slider_width,
            ih,
            gui_list_rows_fit(d->abs_height, ih)};
}

// The list box's look without a selection.
void draw(gui_debugbox* d, const gui_display* disp) {
    const gui_dim x = d->abs_x, y = d->abs_y, w = d->abs_width, h = d->abs_height;
    gui_draw_rect_3d(disp, x, y, w, h, GUI_DRAW_3D_PRESSED);
    // The inset of 2 on each side leaves the sunken frame visible.
    gui_draw_fill_rect(disp, x + 2, y + 2, w - 4, h - 4, gui_widget_get_color(d, GUI_DEBUGBOX_COLOR_BG));
    const gui_list_rows r = rows_of(d);
    // The bar comes first because the row widths below are derived from the value it returns.
    const int32_t iw = gui_list_rows_draw_bar(&r, disp, x, y, w, h);
    const gui_list_rows_layout l = {
        .sel_x = x + 2, .sel_width = iw - 3, .top = y + 2, .bottom = y + h - 2, .text_x = x + 4, .text_width = iw - 4};
    gui_list_rows_draw(&r, disp, &l, paint_line);
}

void paint_line(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p) {
    gui_draw_text(disp, h->font, reinterpret_cast<gui_debugbox_item*>(item)->text, p);
}

// Only a move of more than one row between two samples scrolls; moving down shows newer lines.
void touch_move(gui_debugbox* d, const gui_touch_state* t) {
    const gui_list_rows r = rows_of(d);
    const int32_t dy = t->y_diff[0];
    // With rows 20 high, a move of 20 does nothing, 21 scrolls by 1 and 60 still scrolls by 1. The
    // test for a positive height matters because at 0 the slightest move would scroll.
    if (r.ih > 0 && (dy > r.ih || dy < -r.ih)) {
        gui_list_rows_scroll_step(&r, dy < 0 ? -1 : 1);
    }
}

}  // namespace
