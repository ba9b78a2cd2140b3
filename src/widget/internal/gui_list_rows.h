// List rows: the steps that the list-like kinds share (list box, dropdown, debug box, list view).
// Each shows its items in rows one item height high, keeps the index of the item in the first row
// within the scroll limits, may select one item, scrolls by dragging and by the click zones at the
// ends of an optional scroll bar, and highlights the selected row the same way.
//
// A kind describes its record to these steps with a gui_list_rows view: pointers to its fields
// (their order differs from kind to kind) and the numbers derived from its font and height,
// built afresh for every call. Items are the kind's own records; they begin with a
// gui_list_entry and each is one allocation unless the kind passes a function that frees it.
// Called by the kinds with valid widgets; no check.
#pragma once

#include "gui_widget_kind.h"

struct gui_key_data;

// ---- Colour roles, at the same index in every list kind's table ---------------------------------
inline constexpr uint8_t GUI_LIST_COLOR_BG = 0;            // background
inline constexpr uint8_t GUI_LIST_COLOR_TEXT = 1;          // text of unselected rows
inline constexpr uint8_t GUI_LIST_COLOR_SEL_FOC = 2;       // text of the selected row, widget focused
inline constexpr uint8_t GUI_LIST_COLOR_SEL_NOFOC = 3;     // text of the selected row, not focused
inline constexpr uint8_t GUI_LIST_COLOR_SEL_FOC_BG = 4;    // background of the selected row, focused
inline constexpr uint8_t GUI_LIST_COLOR_SEL_NOFOC_BG = 5;  // background of the selected row, not focused

inline constexpr int16_t GUI_LIST_SLIDER_WIDTH = 30;  // scroll-bar width and click-zone size of a new list

// A kind's list state, seen through pointers into its record.
struct gui_list_rows {
    gui_widget_obj* h;         // the widget: invalidated and notified
    gui_list_root* items;      // the items, first to last
    int16_t* count;            // number of items
    int16_t* selected;         // selected index, -1 for none; null for a kind without selection
    int16_t* visible_start;    // index of the item in the first row
    uint8_t* flags;            // the kind's flag byte
    uint8_t bar_on, bar_auto;  // its bits: scroll bar shown; shown exactly when the items do not fit
    int16_t slider_width;      // scroll-bar width and click-zone size
    gui_dim ih;                // item height, 0 without a font
    int16_t vis;               // rows that fit, 0 without a font
};

// Where the rows go: a row is ih high, the first one's top at `top`; rows are cut off at `bottom`.
struct gui_list_rows_layout {
    int32_t sel_x, sel_width;    // background of the selected row
    int32_t top, bottom;         // first row's top; clip bottom (exclusive)
    int32_t text_x, text_width;  // text box of a row (its height is the item height)
};

// Paints one row's content: p holds the row's text box and the text colour for it.
using gui_list_rows_paint = void (*)(gui_widget_obj* h, const gui_display* disp, gui_list_entry* item,
                                     gui_text_params* p);
// Frees one item with everything it owns.
using gui_list_rows_free = void (*)(gui_list_entry* item);

// ---- Measures -----------------------------------------------------------------------------------
gui_dim gui_list_rows_item_height(const gui_font* font);  // font size x 1.3, truncated; 0 without a font
int16_t gui_list_rows_fit(int32_t height, gui_dim ih);    // whole rows of ih in height; 0 for ih or height <= 0

// ---- Items by index -----------------------------------------------------------------------------
gui_list_entry* gui_list_rows_nth(const gui_list_rows* r, uint16_t index);           // null when index >= count
int32_t gui_list_rows_index_of(const gui_list_rows* r, const gui_list_entry* item);  // -1 when not listed here
uint8_t gui_list_rows_full(const gui_list_rows* r);                                  // 1 when count cannot grow
uint8_t gui_list_rows_add(const gui_list_rows* r, gui_list_entry* item);  // append, count + 1, fix, invalidate; 1
uint8_t gui_list_rows_delete(const gui_list_rows* r, uint16_t index,
                             gui_list_rows_free free_item);  // unlink, free (null: one block), count - 1, deselect
                                                             // it, fix, invalidate; 0 no such item
void gui_list_rows_free_all(const gui_list_rows* r,
                            gui_list_rows_free free_item);   // free every item, count 0; nothing sent

// ---- Selection and scrolling --------------------------------------------------------------------
void gui_list_rows_fix(const gui_list_rows* r);                          // selection below count, top within limits,
                                                                         // auto scroll bar shown exactly when needed
void gui_list_rows_select(const gui_list_rows* r, int32_t index);        // SELECTION_CHANGED when it differs
uint8_t gui_list_rows_set_selection(const gui_list_rows* r, int32_t index);  // clamped to the items, fix, invalidate; 1
void gui_list_rows_step_selection(const gui_list_rows* r, int32_t step); // by step, within the items; invalidate
uint8_t gui_list_rows_scroll(const gui_list_rows* r, int32_t step);      // top + step, fix; 1 and invalidate on change
void gui_list_rows_scroll_step(const gui_list_rows* r, int32_t step);    // by step within the limits; invalidate
uint8_t gui_list_rows_set_auto(const gui_list_rows* r, uint8_t on);      // auto flag; invalidate on change; 1
uint8_t gui_list_rows_set_bar(const gui_list_rows* r, uint8_t visible);  // scroll bar flag, auto mode off only;
                                                                         // 1 and invalidate on change, else 0

// ---- Touch and keys -----------------------------------------------------------------------------
void gui_list_rows_drag(const gui_list_rows* r, int16_t* touch_y, int16_t y);   // a row when y is > ih from touch_y
uint8_t gui_list_rows_bar_click(const gui_list_rows* r, int16_t x, int16_t y);  // on the bar: ends scroll by one; 1
void gui_list_rows_click_row(const gui_list_rows* r, int32_t row);              // select the item in that row, if any
uint8_t gui_list_rows_key(const gui_list_rows* r, const gui_key_data* key);     // UP / DOWN move the selection; 1 then

// ---- Drawing ------------------------------------------------------------------------------------
gui_dim gui_list_rows_draw_bar(const gui_list_rows* r, const gui_display* disp, gui_dim x, gui_dim y, gui_dim w,
                               gui_dim h);                              // scroll bar at the right of the rectangle
                                                                        // when shown; the inner width iw
void gui_list_rows_draw(const gui_list_rows* r, const gui_display* disp, const gui_list_rows_layout* l,
                        gui_list_rows_paint paint);                     // the rows from visible_start on, the
                                                                        // selected one highlighted; nothing without
                                                                        // a font or items
