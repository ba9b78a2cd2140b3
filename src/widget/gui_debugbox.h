// Debug box: a read-only log window. Each appended line goes to the bottom, the oldest lines are
// dropped beyond a maximum count (15 after creation), and the view jumps to the newest line after
// every append. A fast vertical drag (more than one row height between two touch samples)
// scrolls back and forth by one row; a finger moving down shows newer lines. There is no
// selection, and clicks and keys are left to the core.
//
// Every string is copied when it is appended, so the caller may reuse its buffer at once. The
// lines are freed when they are pushed out or when the widget is deleted.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_debugbox_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_DEBUGBOX_COLOR_BG = 0;    // background (0xFFFFFFFF)
inline constexpr uint8_t GUI_DEBUGBOX_COLOR_TEXT = 1;  // text (0xFF000000)

// ---- State bits (gui_debugbox::debugbox_flags) --------------------------------------------------
inline constexpr uint8_t GUI_DEBUGBOX_FLAG_SLIDER_ON = 0x01;    // the scroll bar is shown
inline constexpr uint8_t GUI_DEBUGBOX_FLAG_SLIDER_AUTO = 0x02;  // shown exactly when the lines do not fit (set)

// One line: the record and its copy of the string, in one allocation.
struct gui_debugbox_item {
    gui_list_entry list;
    char* text;  // the copy, right behind the record
};

// The debug box's record.
struct gui_debugbox : gui_widget_obj {
    int16_t count;           // lines held
    int16_t max_count;       // most lines kept, 15
    int16_t visible_start;   // index of the line in the first row
    gui_list_root items;     // gui_debugbox_item records, oldest first
    int16_t slider_width;    // scroll-bar width, 30
    uint8_t debugbox_flags;  // GUI_DEBUGBOX_FLAG_*
};

gui_widget_obj* gui_debugbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // null when creation fails
uint8_t gui_debugbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_debugbox_add_string(gui_widget_obj* h, const char* text);  // append a copy; 0 out of memory
uint8_t gui_debugbox_set_slider_auto(gui_widget_obj* h, uint8_t on);   // applied at the next append; 1
uint8_t gui_debugbox_set_slider_visibility(gui_widget_obj* h, uint8_t visible);  // auto mode off only; 1 when changed
uint8_t gui_debugbox_scroll(gui_widget_obj* h, int16_t step);           // by step lines; 1 when the view moved
uint8_t gui_debugbox_set_max_items(gui_widget_obj* h, int16_t max);     // max > 0; applied at the next append; 1
uint8_t gui_debugbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);                  // the kind's handler
