// Dropdown: a one-row box that shows the selected string. A click opens it into the list of all
// strings below the box (or above it), four times the closed height: the box keeps a quarter,
// the list the rest, with the list box's rows, colours, dragging and scroll bar. A click on a row
// selects it and closes the list, a click on the box only closes it, and so does losing the focus.
// GUI_KEY_UP / GUI_KEY_DOWN move the selection, open or closed. Every change of the selection
// reaches the widget's callback as GUI_CMD_SELECTION_CHANGED.
//
// Opening changes the widget's own height (and, opening upward, its y) in the unit they are
// stored in, pixels or percent, so the box stays in place on the screen: opening upward the top
// moves by what the resolved height grew, so the bottom edge stays exactly where it was also
// when a height in percent rounds to other than four closed heights; closing gives the closed
// request back.
//
// The strings are borrowed, not copied: each must stay valid and unchanged while it is listed.
// The item records are freed with the widget when it is deleted.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_dropdown_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_DROPDOWN_COLOR_BG = 0;            // background (0xFFFFFFFF)
inline constexpr uint8_t GUI_DROPDOWN_COLOR_TEXT = 1;          // box text and unselected rows (0xFF000000)
inline constexpr uint8_t GUI_DROPDOWN_COLOR_SEL_FOC = 2;       // selected row's text, focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_DROPDOWN_COLOR_SEL_NOFOC = 3;     // selected row's text, not focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_DROPDOWN_COLOR_SEL_FOC_BG = 4;    // selected row's background, focused (0xFF0000FF)
inline constexpr uint8_t GUI_DROPDOWN_COLOR_SEL_NOFOC_BG = 5;  // selected row's background, not focused (0xFF848484)

// ---- Opening directions (gui_dropdown_set_opendir) ----------------------------------------------
inline constexpr uint32_t GUI_DROPDOWN_OPENDIR_DOWN = 0;
inline constexpr uint32_t GUI_DROPDOWN_OPENDIR_UP = 1;

// ---- State bits (gui_dropdown::dropdown_flags) --------------------------------------------------
inline constexpr uint8_t GUI_DROPDOWN_FLAG_OPENED = 0x01;       // the list is open
inline constexpr uint8_t GUI_DROPDOWN_FLAG_SLIDER_ON = 0x02;    // scroll bar shown while open
inline constexpr uint8_t GUI_DROPDOWN_FLAG_SLIDER_AUTO = 0x04;  // shown exactly when the items do not fit (set)
inline constexpr uint8_t GUI_DROPDOWN_FLAG_OPEN_UP = 0x08;      // the list opens above the box

// One listed string.
struct gui_dropdown_item {
    gui_list_entry list;
    const char* text;  // borrowed
};

// The dropdown's record.
struct gui_dropdown : gui_widget_obj {
    int16_t count;           // number of items
    int16_t selected;        // selected index; -1 for none
    int16_t visible_start;   // index of the item in the list's first row
    gui_list_root items;     // gui_dropdown_item records, first to last
    int16_t slider_width;    // scroll-bar width, 30
    uint8_t dropdown_flags;  // GUI_DROPDOWN_FLAG_*
    int16_t touch_y;         // touch y (relative) where the current drag last scrolled
};

gui_widget_obj* gui_dropdown_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // closed size; null when creation fails
uint8_t gui_dropdown_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_dropdown_add_string(gui_widget_obj* h, const char* text);  // append; 0 out of memory or 32767 items
uint8_t gui_dropdown_set_string(gui_widget_obj* h, uint16_t index, const char* text);  // replace; 0 no such item
uint8_t gui_dropdown_delete_first_string(gui_widget_obj* h);               // 0 when empty
uint8_t gui_dropdown_delete_last_string(gui_widget_obj* h);                // 0 when empty
uint8_t gui_dropdown_delete_string(gui_widget_obj* h, uint16_t index);     // deleting the selected one clears the
                                                                           // selection; 0 no such item
uint8_t gui_dropdown_set_opendir(gui_widget_obj* h, uint32_t dir);         // GUI_DROPDOWN_OPENDIR_*, closed only;
                                                                           // 1 when changed; no redraw
uint8_t gui_dropdown_set_slider_auto(gui_widget_obj* h, uint8_t on);       // applied at the next change of the items; 1
uint8_t gui_dropdown_set_slider_visibility(gui_widget_obj* h, uint8_t visible);  // auto mode off only; 1 when changed
uint8_t gui_dropdown_scroll(gui_widget_obj* h, int16_t step);              // by step items; 1 when the view moved
uint8_t gui_dropdown_set_selection(gui_widget_obj* h, int16_t index);      // past the end: the last; negative: none; 1
int16_t gui_dropdown_get_selection(gui_widget_obj* h);                     // -1 for none, and for a bad handle
uint8_t gui_dropdown_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);                     // the kind's handler
