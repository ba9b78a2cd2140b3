// Container: a rectangle filled in one colour that holds other widgets, so they are placed,
// moved, scrolled and hidden together. Children, padding, scrolling, expansion and transparency
// all come from the widget core; the container only paints its background. A background of
// colour 0 paints nothing (set GUI_WF_SEE_THROUGH as well when the parent must show through).
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_container_set_color) ---------------------------------------------------
inline constexpr uint8_t GUI_CONTAINER_COLOR_BG = 0;  // background (0xFF5590B7); 0 paints nothing

// The container has no fields of its own: its record is gui_widget_obj.

gui_widget_obj* gui_container_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                     gui_widget_callback cb, uint16_t flags);  // null when creation fails
uint8_t gui_container_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_container_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                               gui_cmd_result* result);                       // the kind's handler
