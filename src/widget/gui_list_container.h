// List container: a parent whose children may reach beyond its inner area; dragging inside it
// scrolls the content vertically, horizontally or both. It paints only an optional background
// (none by default, so the parent shows through) and lets the children draw themselves shifted
// by its scroll position. The scroll range follows the children's extent, recomputed at every
// draw and drag step, so children added, resized or removed change it lazily. A drag that
// scrolls nothing is offered to the parent, so nested scrolling areas hand moves outward.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_list_container_set_color) ----------------------------------------------
inline constexpr uint8_t GUI_LIST_CONTAINER_COLOR_BG = 0;  // background (0: none, see-through)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_LIST_CONTAINER_PARAM_MODE = 1;  // uint32_t: GUI_LIST_CONTAINER_MODE_*

// ---- Scrolling modes ----------------------------------------------------------------------------
inline constexpr uint32_t GUI_LIST_CONTAINER_MODE_VERTICAL = 0;             // drag scrolls scroll_y
inline constexpr uint32_t GUI_LIST_CONTAINER_MODE_HORIZONTAL = 1;           // drag scrolls scroll_x
inline constexpr uint32_t GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL = 2;  // both; any other value: none

// The list container's record.
struct gui_list_container : gui_widget_obj {
    uint32_t mode;         // GUI_LIST_CONTAINER_MODE_*, vertical after creation
    gui_dim max_scroll_x;  // how far the children reach past the inner width, 0 when they fit
    gui_dim max_scroll_y;  // the same for the inner height
    uint32_t limits_pass;  // the redraw pass (gui_redraw_serial) that last drew it with fresh limits
};

gui_widget_obj* gui_list_container_create(gui_id id, float x, float y, float width, float height,
                                          gui_widget_obj* parent, gui_widget_callback cb,
                                          uint16_t flags);  // vertical, no background; null when creation fails
uint8_t gui_list_container_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // background 0 sets see-through; 1 when stored
uint8_t gui_list_container_set_mode(gui_widget_obj* h, uint32_t mode);                    // invalidates the container; 1
uint8_t gui_list_container_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                                    gui_cmd_result* result);                              // the kind's handler
