// List box: a vertical list of strings in a sunken frame, one item per row, with at most one item
// selected. A tap selects the item under it, a vertical drag scrolls by one row per move, taps
// at the ends of the optional scroll bar scroll by one row, and GUI_KEY_UP / GUI_KEY_DOWN move
// the selection (the view does not follow it). Every change of the selection reaches the
// widget's callback as GUI_CMD_SELECTION_CHANGED. Items are found by index, 0 being the first.
//
// The strings are borrowed, not copied: each must stay valid and unchanged while it is listed.
// The item records are freed with the widget when it is deleted.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_listbox_set_color) -----------------------------------------------------
inline constexpr uint8_t GUI_LISTBOX_COLOR_BG = 0;            // background (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTBOX_COLOR_TEXT = 1;          // text of unselected items (0xFF000000)
inline constexpr uint8_t GUI_LISTBOX_COLOR_SEL_FOC = 2;       // selected item's text, focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTBOX_COLOR_SEL_NOFOC = 3;     // selected item's text, not focused (0xFFFFFFFF)
inline constexpr uint8_t GUI_LISTBOX_COLOR_SEL_FOC_BG = 4;    // selected row's background, focused (0xFF0000FF)
inline constexpr uint8_t GUI_LISTBOX_COLOR_SEL_NOFOC_BG = 5;  // selected row's background, not focused (0xFF848484)

// ---- State bits (gui_listbox::listbox_flags) ----------------------------------------------------
inline constexpr uint8_t GUI_LISTBOX_FLAG_SLIDER_ON = 0x01;    // the scroll bar is shown
inline constexpr uint8_t GUI_LISTBOX_FLAG_SLIDER_AUTO = 0x02;  // shown exactly when the items do not fit (set)

// One listed string.
struct gui_listbox_item {
    gui_list_entry list;
    const char* text;  // borrowed
};

// The list box's record.
struct gui_listbox : gui_widget_obj {
    int16_t count;          // number of items
    int16_t selected;       // selected index; -1 for none
    int16_t visible_start;  // index of the item in the first row
    gui_list_root items;    // gui_listbox_item records, first to last
    int16_t slider_width;   // scroll-bar width and click-zone size, 30
    uint8_t listbox_flags;  // GUI_LISTBOX_FLAG_*
    int16_t touch_y;        // touch y (relative) where the current drag last scrolled
};

gui_widget_obj* gui_listbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                   gui_widget_callback cb, uint16_t flags);  // null when creation fails
uint8_t gui_listbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_listbox_add_string(gui_widget_obj* h, const char* text);  // append; 0 out of memory or 32767 items
uint8_t gui_listbox_set_string(gui_widget_obj* h, uint16_t index, const char* text);  // replace; 0 no such item
uint8_t gui_listbox_delete_first_string(gui_widget_obj* h);                // 0 when empty
uint8_t gui_listbox_delete_last_string(gui_widget_obj* h);                 // 0 when empty
uint8_t gui_listbox_delete_string(gui_widget_obj* h, uint16_t index);      // deleting the selected one clears the
                                                                           // selection; 0 no such item
uint8_t gui_listbox_set_slider_auto(gui_widget_obj* h, uint8_t on);        // applied at the next change of the items; 1
uint8_t gui_listbox_set_slider_visibility(gui_widget_obj* h, uint8_t visible);  // auto mode off only; 1 when changed
uint8_t gui_listbox_scroll(gui_widget_obj* h, int16_t step);               // by step items; 1 when the view moved
uint8_t gui_listbox_set_selection(gui_widget_obj* h, int16_t index);       // past the end: the last; negative: none; 1
int16_t gui_listbox_get_selection(gui_widget_obj* h);                      // -1 for none, and for a bad handle
uint8_t gui_listbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                             gui_cmd_result* result);                      // the kind's handler
