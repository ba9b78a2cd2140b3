// The list view kind.
#include "gui_listview.h"

#include "gui_core.h"
#include "gui_draw.h"
#include "gui_list_rows.h"
#include "gui_mem.h"
#include "gui_touch.h"

// Runs a table widget: a row of column titles over rows of text cells, with scrolling, selection
// and column resizing. The setters and the command handler first build a gui_list_rows view with
// rows_of, which points at the widget's own counters, and pass it to the shared row code, so
// scrolling, selection and the scroll bar are kept there. What stays here is the part that knows
// about columns: the column array, the cell lists inside the rows, the header and the resize drag.
// Drawing goes from draw to draw_header, then through the shared row painter back into paint_row
// for each row it paints. Touch start stores the position that later moves are measured from.
GUI_MODULE("src/widget/gui_listview");

namespace {

// The position in this table is the colour index, so the order must follow the
// GUI_LISTVIEW_COLOR_* constants.
constexpr gui_color listview_colors[] = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF,
                                         0xFF0000FF, 0xFF848484, 0xFF808080};

constexpr gui_widget_type listview_type = {
    .name = "LISTVIEW",
    .size = sizeof(gui_listview),
    .flags = 0,
    .callback = gui_listview_callback,
    .colors = listview_colors,
    .color_count = gui_color_count(listview_colors),
};
// The shared row painter looks colours up by its own GUI_LIST_COLOR_* indexes in this kind's
// table, so renumbering one side alone would paint rows in the wrong colour. Border and background
// are left out because draw reads those two itself.
static_assert(GUI_LISTVIEW_COLOR_TEXT == GUI_LIST_COLOR_TEXT && GUI_LISTVIEW_COLOR_SEL_FOC == GUI_LIST_COLOR_SEL_FOC &&
                  GUI_LISTVIEW_COLOR_SEL_NOFOC == GUI_LIST_COLOR_SEL_NOFOC &&
                  GUI_LISTVIEW_COLOR_SEL_FOC_BG == GUI_LIST_COLOR_SEL_FOC_BG &&
                  GUI_LISTVIEW_COLOR_SEL_NOFOC_BG == GUI_LIST_COLOR_SEL_NOFOC_BG,
              "the shared rows paint by these roles");

constexpr int16_t DEFAULT_WIDTH = 100;  // of a column added without a width
constexpr int16_t MIN_WIDTH = 4;        // narrowest column
constexpr int32_t EDGE_REACH = 9;       // a header drag this close to a column's right edge resizes it
constexpr gui_color HEADER_BG = 0xFFC6C6C6;
constexpr gui_color HEADER_LINE = 0xFF555555;  // outline of each title cell
constexpr gui_color TITLE = 0xFF000000;

gui_list_rows rows_of(gui_listview* v);
int32_t index_of(gui_listview* v, const gui_listview_row* row);
void free_row(gui_list_entry* row);
void free_all(gui_listview* v);
void draw(gui_listview* v, const gui_display* disp);
void draw_header(gui_listview* v, const gui_display* disp, gui_dim ih);
void paint_row(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p);
void touch_move(gui_listview* v, const gui_touch_state* t);
int16_t grabbed_column(const gui_listview* v);
void click(gui_listview* v, const gui_touch_state* t);

}  // namespace

// ---- Creation -----------------------------------------------------------------------------------

gui_widget_obj* gui_listview_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags) {
    return gui_widget_create(&listview_type, id, x, y, width, height, parent, cb, flags);
}

// ---- Setters and getters ------------------------------------------------------------------------

uint8_t gui_listview_set_color(gui_widget_obj* h, uint8_t index, gui_color color) {
    GUI_WIDGET_CHECK_KIND(h, &listview_type);
    return gui_widget_set_color(h, index, color);
}

// The array grows by one entry and keeps its null terminator; a column that cannot be allocated
// leaves the array one entry larger, which is harmless.
uint8_t gui_listview_add_column(gui_widget_obj* h, const char* title, int16_t width) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    // At 65535 columns the increment below would wrap the count to 0 and lose track of the whole
    // array.
    if (v->column_count == UINT16_MAX) {
        return 0;
    }
    // One entry for the new column and one for the terminator. With 3 columns this asks for 5
    // entries: 0 to 2 are kept, 3 takes the column and 4 the null.
    const uint32_t entries = uint32_t{v->column_count} + 2;
    auto** grown = static_cast<gui_listview_col**>(gui_mem_realloc(v->columns, entries * sizeof(gui_listview_col*)));
    if (grown == nullptr) {
        return 0;
    }
    // The reallocation may have moved the array, so the new address is stored at once; the column
    // allocation below can still fail and return, and the old pointer must not survive that.
    v->columns = grown;
    grown[v->column_count] = nullptr;  // a first array comes without one
    auto* col = static_cast<gui_listview_col*>(gui_mem_calloc(1, sizeof(gui_listview_col)));
    if (col == nullptr) {
        return 0;
    }
    col->width = width > 0 ? width : DEFAULT_WIDTH;
    col->text = title;
    // The column is stored at the old count before the count grows, so the terminator on the next
    // line lands one past it.
    grown[v->column_count++] = col;
    grown[v->column_count] = nullptr;
    gui_widget_invalidate(v);
    return 1;
}

uint8_t gui_listview_set_column_width(gui_widget_obj* h, uint16_t index, int16_t width) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    if (index >= v->column_count) {
        return 0;
    }
    v->columns[index]->width = width < MIN_WIDTH ? MIN_WIDTH : width;
    gui_widget_invalidate(v);
    return 1;
}

gui_listview_row* gui_listview_add_row(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    // Tested before allocating, so a refusal leaves nothing to free.
    if (gui_list_rows_full(&r)) {
        return nullptr;
    }
    auto* row = static_cast<gui_listview_row*>(gui_mem_calloc(1, sizeof(gui_listview_row)));
    if (row == nullptr) {
        return nullptr;
    }
    // The row joins zeroed, with no cells; gui_listview_set_item_string makes them on demand.
    gui_list_rows_add(&r, &row->list);
    return row;
}

// A row of another list view, or one already removed, is refused: it is never unlinked or freed here.
uint8_t gui_listview_remove_row(gui_widget_obj* h, gui_listview_row* row) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    GUI_ASSERT_PARAM(row != nullptr);
    // The shared delete works by index, so the handle is first looked up in this view's list. A
    // result of -1 or lower means it is not there, and the cast below sees only non-negative
    // values.
    const int32_t index = index_of(v, row);
    if (index < 0) {
        return 0;
    }
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_delete(&r, static_cast<uint16_t>(index), free_row);
}

uint8_t gui_listview_remove_rows(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    gui_list_rows_free_all(&r, free_row);
    // Runs after the rows are gone, so that it works on the emptied list.
    gui_list_rows_fix(&r);
    gui_widget_invalidate(v);
    return 1;
}

// A cell may come before its column: an application may fill its rows first and add the columns
// later. Drawing stops at the last column, so such a cell shows once its column exists.
uint8_t gui_listview_set_item_string(gui_widget_obj* h, gui_listview_row* row, uint16_t column, const char* text) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    GUI_ASSERT_PARAM(row != nullptr);
    if (index_of(v, row) < 0) {
        return 0;
    }
    gui_list_entry* cell = row->cells.first;
    for (uint32_t j = 0;; ++j) {
        if (cell == nullptr) {
            auto* made = static_cast<gui_listview_item*>(gui_mem_calloc(1, sizeof(gui_listview_item)));
            if (made == nullptr) {
                return 0;
            }
            gui_list_add(&row->cells, &made->list);
            cell = &made->list;
        }
        if (j == column) {
            break;
        }
        cell = cell->next;
    }
    reinterpret_cast<gui_listview_item*>(cell)->text = text;
    gui_widget_invalidate(v);
    return 1;
}

uint8_t gui_listview_get_item_string(gui_widget_obj* h, uint16_t row, uint16_t column, char* dst, uint32_t length) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    GUI_ASSERT_PARAM(dst != nullptr && length > 1);
    // Emptied before the lookups, so each failing return below leaves a valid empty string.
    dst[0] = '\0';
    const gui_list_rows r = rows_of(v);
    auto* found = reinterpret_cast<gui_listview_row*>(gui_list_rows_nth(&r, row));
    if (found == nullptr) {
        return 0;
    }
    auto* cell = reinterpret_cast<gui_listview_item*>(gui_list_get_nth(&found->cells, column));
    if (cell == nullptr || cell->text == nullptr) {
        return 0;
    }
    // Stops one byte early to leave room for the terminator: with length 4, "Hello" is stored as
    // "Hel". A shortened copy still returns 1, and the cut is made by bytes, not by characters.
    uint32_t n = 0;
    for (; n < length - 1 && cell->text[n] != '\0'; n++) {
        dst[n] = cell->text[n];
    }
    dst[n] = '\0';
    return 1;
}

uint8_t gui_listview_set_slider_auto(gui_widget_obj* h, uint8_t on) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_set_auto(&r, on);
}

uint8_t gui_listview_set_slider_visibility(gui_widget_obj* h, uint8_t visible) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_set_bar(&r, visible);
}

uint8_t gui_listview_scroll(gui_widget_obj* h, int16_t step) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_scroll(&r, step);
}

uint8_t gui_listview_set_selection(gui_widget_obj* h, int16_t index) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_set_selection(&r, index);
}

int16_t gui_listview_get_selection(gui_widget_obj* h) {
    GUI_WIDGET_CHECK_CAST_OR(gui_listview, v, h, &listview_type, -1);  // a bad handle selects nothing
    return v->selected;
}

// ---- Handler ------------------------------------------------------------------------------------

uint8_t gui_listview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    GUI_WIDGET_CHECK_CAST(gui_listview, v, h, &listview_type);
    const gui_list_rows r = rows_of(v);
    switch (cmd) {
        case GUI_CMD_PRE_INIT:
            v->listview_flags |= GUI_LISTVIEW_FLAG_SLIDER_AUTO;
            v->selected = -1;
            v->slider_width = GUI_LIST_SLIDER_WIDTH;
            return 1;
        case GUI_CMD_DRAW:
            draw(v, param->display);
            return 1;
        case GUI_CMD_REMOVE:
            return 1;  // consent; rows and columns stay until the widget is deleted
        case GUI_CMD_DELETE:
            free_all(v);
            return 1;
        case GUI_CMD_TOUCH_START:
            v->touch_x = param->touch->x_rel[0];
            v->touch_y = param->touch->y_rel[0];
            v->drag_column = -1;
            result->i32 = GUI_TOUCH_STATUS_HANDLED;
            return 1;
        case GUI_CMD_TOUCH_MOVE:
            touch_move(v, param->touch);  // the move is offered to the parent too
            return 1;
        case GUI_CMD_CLICK:
            click(v, param->touch);
            return 1;
        case GUI_CMD_KEY_PRESS:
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

// The header takes one row's height.
gui_list_rows rows_of(gui_listview* v) {
    // The list state goes in by address, so the shared code changes the widget directly. The bar
    // width, row height and number of fitting rows are copies, so build a new view after a change
    // of font or size instead of keeping one. With a height of 200 and rows of 20, the fit is
    // worked out on the 180 pixels below the header. The initialisers are positional and must
    // follow the member order of gui_list_rows.
    const gui_dim ih = gui_list_rows_item_height(v->font);
    return {v,
            &v->rows,
            &v->count,
            &v->selected,
            &v->visible_start,
            &v->listview_flags,
            GUI_LISTVIEW_FLAG_SLIDER_ON,
            GUI_LISTVIEW_FLAG_SLIDER_AUTO,
            v->slider_width,
            ih,
            gui_list_rows_fit(int32_t{v->abs_height} - ih, ih)};
}

// Compares addresses only: a stale handle is never read.
int32_t index_of(gui_listview* v, const gui_listview_row* row) {
    const gui_list_rows r = rows_of(v);
    return gui_list_rows_index_of(&r, reinterpret_cast<const gui_list_entry*>(row));
}

// The cells go first, as their list root lives inside the row. Freeing inside the loop needs
// gui_list_items to step past a cell before the body runs. The strings are borrowed and are left
// alone.
void free_row(gui_list_entry* row) {
    for (auto* cell : gui_list_items<gui_list_entry>(&reinterpret_cast<gui_listview_row*>(row)->cells)) {
        gui_mem_free(cell);
    }
    gui_mem_free(row);
}

void free_all(gui_listview* v) {
    const gui_list_rows r = rows_of(v);
    gui_list_rows_free_all(&r, free_row);
    for (uint16_t i = 0; i < v->column_count; i++) {
        gui_mem_free(v->columns[i]);
    }
    gui_mem_free(v->columns);
    // Pointer and count are cleared together, so no loop over the columns can reach the freed
    // array.
    v->columns = nullptr;
    v->column_count = 0;
}

// Border, background, scroll bar, header; rows only below at least one column. Nothing passes
// the inner width.
void draw(gui_listview* v, const gui_display* disp) {
    const gui_list_rows r = rows_of(v);
    // Settles the list state before anything is painted from it.
    gui_list_rows_fix(&r);
    const gui_dim x = v->abs_x, y = v->abs_y, w = v->abs_width, h = v->abs_height;
    gui_draw_rect(disp, x, y, w, h, gui_widget_get_color(v, GUI_LISTVIEW_COLOR_BORDER));
    gui_draw_fill_rect(disp, x + 1, y + 1, w - 2, h - 2, gui_widget_get_color(v, GUI_LISTVIEW_COLOR_BG));
    // iw is the width left over for header and rows beside the scroll bar, and everything below is
    // laid out within it.
    const int32_t iw = gui_list_rows_draw_bar(&r, disp, x, y, w, h);
    if (r.ih == 0) {
        return;
    }
    gui_draw_fill_rect(disp, x + 2, y + 2, iw - 3, r.ih, HEADER_BG);
    if (v->column_count == 0) {
        return;
    }
    // A local copy is narrowed, so the caller's clip area stays unchanged. With x = 10 and iw =
    // 100 the right limit becomes at most 109, which cuts off columns that would run under the
    // scroll bar.
    gui_display clip = *disp;
    if (clip.x2 > x + iw - 1) {
        clip.x2 = static_cast<gui_dim>(x + iw - 1);
    }
    draw_header(v, &clip, r.ih);
    // Rows start below the header: with y = 0 and a row height of 20, top is 22. The text position
    // stays 0 because paint_row sets it for each cell.
    const gui_list_rows_layout l = {
        .sel_x = x + 2, .sel_width = iw - 2, .top = y + 2 + r.ih, .bottom = y + h - 2, .text_x = 0, .text_width = 0};
    gui_list_rows_draw(&r, &clip, &l, paint_row);
}

// Title cells side by side from x + 2, each outlined, its title 3 pixels in.
void draw_header(gui_listview* v, const gui_display* disp, gui_dim ih) {
    const gui_dim y = static_cast<gui_dim>(v->abs_y + 2);
    int32_t cx = v->abs_x + 2;
    // Stops at the first column that starts beyond the clip. With the widget at x = 10 and columns
    // 100 wide, the cells start at 12 and 112; the first title starts at 15 and has 94 pixels, 3
    // being kept free on each side.
    for (uint16_t i = 0; i < v->column_count && cx < disp->x2; i++) {
        const gui_listview_col* col = v->columns[i];
        gui_draw_rect(disp, static_cast<gui_dim>(cx), y, col->width, ih, HEADER_LINE);
        if (col->text != nullptr && v->font != nullptr) {
            gui_text_params p;
            gui_widget_text_box(&p, static_cast<gui_dim>(cx + 3), y, static_cast<gui_dim>(col->width - 6), ih,
                                GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER, TITLE);
            gui_draw_text(disp, v->font, col->text, &p);
        }
        cx += col->width;
    }
}

// The row's cells under their columns, each string 3 pixels into its column; p holds the row's
// text colour and box height.
void paint_row(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item, gui_text_params* p) {
    auto* v = static_cast<gui_listview*>(h);
    int32_t cx = v->abs_x + 2;
    uint16_t j = 0;
    for (auto* cell : gui_list_items<gui_listview_item>(&reinterpret_cast<gui_listview_row*>(item)->cells)) {
        // A row may hold fewer cells than there are columns, so the cell list drives the loop, and
        // the column count guards the array access below.
        if (j >= v->column_count || cx >= disp->x2) {
            break;
        }
        const int16_t cw = v->columns[j]->width;
        if (cell->text != nullptr) {
            p->x = static_cast<gui_dim>(cx + 3);
            p->width = static_cast<gui_dim>(cw - 6);
            // The first text colour is stretched over the full screen width, so no part of the
            // string falls to the second colour.
            p->color1_width = gui_core.lcd.width;
            gui_draw_text(disp, h->font, cell->text, p);
        }
        // Empty cells advance the position too, which keeps later cells under their own columns.
        cx += cw;
        ++j;
    }
}

// Scrolls like the list box; in the header, a drag that starts near a column's right edge
// (measured from the widget's left edge) moves that edge with the finger. The column is grabbed at
// the first such move and kept until the touch ends: a fast narrowing move can bring the finger
// within reach of the edge before, which must not take the drag over.
void touch_move(gui_listview* v, const gui_touch_state* t) {
    const gui_list_rows r = rows_of(v);
    if (r.ih == 0) {
        return;
    }
    gui_list_rows_drag(&r, &v->touch_y, t->y_rel[0]);
    if (t->y_rel[0] >= r.ih || v->column_count == 0) {
        return;
    }
    if (v->drag_column < 0 || v->drag_column >= v->column_count) {
        v->drag_column = grabbed_column(v);
        if (v->drag_column < 0) {
            return;
        }
    }
    gui_listview_col* col = v->columns[v->drag_column];
    const int32_t width = int32_t{col->width} + t->x_diff[0];
    if (width > MIN_WIDTH - 1) {
        col->width = static_cast<int16_t>(width < INT16_MAX ? width : INT16_MAX);
    }
    v->touch_x = t->x_rel[0];
    gui_widget_invalidate(v);
}

// The first column whose right edge is within reach of where the drag started; -1 for none.
int16_t grabbed_column(const gui_listview* v) {
    int32_t edge = 0;
    for (uint16_t i = 0; i < v->column_count && i < INT16_MAX; i++) {
        edge += v->columns[i]->width;
        const int32_t off = v->touch_x - edge;
        if (off <= EDGE_REACH && off >= -EDGE_REACH) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

// On the scroll bar the ends scroll; below the header the row under the touch is selected.
void click(gui_listview* v, const gui_touch_state* t) {
    const gui_list_rows r = rows_of(v);
    // The height test must come first, since the row number below is divided by it. A touch taken
    // by the scroll bar must not also select a row.
    if (r.ih == 0 || gui_list_rows_bar_click(&r, t->x_rel[0], t->y_rel[0])) {
        return;
    }
    // The number passed on counts from the first row on view, not from the start of the list: with
    // rows of 20, a touch at 45 gives (45 - 20) / 20 = 1, the second visible row.
    if (t->y_rel[0] > r.ih) {
        gui_list_rows_click_row(&r, (t->y_rel[0] - r.ih) / r.ih);
    }
}

}  // namespace
