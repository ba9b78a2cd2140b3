// List view: a table with a header row of column titles over rows of cells, one string per cell,
// with at most one row selected. Dragging a column's right edge in the header (within 9 pixels
// of it) widens or narrows the column, the same column until the finger lifts however fast it
// moves past other edges; a vertical drag scrolls by one row per move, taps at the
// ends of the optional scroll bar scroll by one row, a tap on a row selects it and GUI_KEY_UP /
// GUI_KEY_DOWN move the selection. Every change of the selection reaches the widget's callback
// as GUI_CMD_SELECTION_CHANGED. Rows are found by their handle or by index, 0 being the top one.
//
// Titles and cell strings are borrowed, not copied: each must stay valid and unchanged while it
// is shown. Rows, cells, columns and the column array are the widget's and are freed with it.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_listview_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_LISTVIEW_COLOR_BG = 0;            // background (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_TEXT = 1;          // text of unselected rows (0xFF000000)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_SEL_FOC = 2;       // selected row's text, focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_SEL_NOFOC = 3;     // selected row's text, not focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_SEL_FOC_BG = 4;    // selected row's background, focused (0xFF0000FF)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_SEL_NOFOC_BG = 5;  // selected row's background, not focused (0xFF848484)
inline constexpr uint8_t GUI_LISTVIEW_COLOR_BORDER = 6;        // one-pixel outer border (0xFF808080)

// ---- State bits (gui_listview::listview_flags) --------------------------------------------------
inline constexpr uint8_t GUI_LISTVIEW_FLAG_SLIDER_ON = 0x01;    // the scroll bar is shown
inline constexpr uint8_t GUI_LISTVIEW_FLAG_SLIDER_AUTO = 0x02;  // shown exactly when the rows do not fit (set)

// A column: its width and its title.
struct gui_listview_col {
    int16_t width;     // pixels, at least 4
    const char* text;  // borrowed title, may be null
};

// A row: its cells in column order, fewer or more than there are columns (only those under a
// column are drawn).
struct gui_listview_row {
    gui_list_entry list;
    gui_list_root cells;  // gui_listview_item records
};

// A cell.
struct gui_listview_item {
    gui_list_entry list;
    const char* text;  // borrowed, null until set
};

// The list view's record.
struct gui_listview : gui_widget_obj {
    gui_listview_col** columns;  // left to right, then a null entry; null while there is no column
    uint16_t column_count;
    gui_list_root rows;          // gui_listview_row records, top to bottom
    int16_t count;               // number of rows
    int16_t selected;            // selected row index; -1 for none
    int16_t visible_start;       // index of the row shown first
    int16_t slider_width;        // scroll-bar width and click-zone size, 30
    uint8_t listview_flags;      // GUI_LISTVIEW_FLAG_*
    int16_t touch_x, touch_y;    // touch position (relative) of the current drag's last step
    int16_t drag_column;         // column whose edge the current header drag holds; -1 for none
};

gui_widget_obj* gui_listview_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // null when creation fails
uint8_t gui_listview_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_listview_add_column(gui_widget_obj* h, const char* title, int16_t width);  // width <= 0: 100;
                                                                                        // 0 out of memory
uint8_t gui_listview_set_column_width(gui_widget_obj* h, uint16_t index,
                                      int16_t width);                       // at least 4; 0 no such column
gui_listview_row* gui_listview_add_row(gui_widget_obj* h);                  // empty row at the bottom; null out of
                                                                            // memory or at 32767 rows
uint8_t gui_listview_remove_row(gui_widget_obj* h, gui_listview_row* row);  // with its cells; a removed selection is
                                                                            // cleared; 0 for a row not in this view
uint8_t gui_listview_remove_rows(gui_widget_obj* h);                        // every row; 1
uint8_t gui_listview_set_item_string(gui_widget_obj* h, gui_listview_row* row, uint16_t column,
                                     const char* text);                     // cells before it are made empty; also
                                                                            // past the last column (shown once it is
                                                                            // added); 0 for a row not in this view or
                                                                            // out of memory
uint8_t gui_listview_get_item_string(gui_widget_obj* h, uint16_t row, uint16_t column, char* dst,
                                     uint32_t length);                      // at most length - 1 bytes, terminated;
                                                                            // dst empty and 0 without row, cell or
                                                                            // string
uint8_t gui_listview_set_slider_auto(gui_widget_obj* h, uint8_t on);        // applied at the next change of the rows; 1
uint8_t gui_listview_set_slider_visibility(gui_widget_obj* h, uint8_t visible);  // auto mode off only; 1 when changed
uint8_t gui_listview_scroll(gui_widget_obj* h, int16_t step);               // by step rows; 1 when the view moved
uint8_t gui_listview_set_selection(gui_widget_obj* h, int16_t index);       // past the end: the last; negative: none; 1
int16_t gui_listview_get_selection(gui_widget_obj* h);                      // -1 for none, and for a bad handle
uint8_t gui_listview_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);                      // the kind's handler
