// Check box: a 20 x 20 box in a sunken frame at the widget's left edge, centred vertically, with
// the widget's text to its right. A click toggles the checked state unless the box is disabled;
// every change of the checked state, by a click or by gui_checkbox_set_checked, reaches the
// widget's callback as GUI_CMD_VALUE_CHANGED.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_checkbox_set_color) ----------------------------------------------------
inline constexpr uint8_t GUI_CHECKBOX_COLOR_BG = 0;           // box fill when enabled (0xFFFFFFFF)
inline constexpr uint8_t GUI_CHECKBOX_COLOR_FG = 1;           // cross and focus frame (0xFF404040)
                                                              // index 2 (0xFF000000) is settable, not drawn
inline constexpr uint8_t GUI_CHECKBOX_COLOR_DISABLED_BG = 3;  // box fill when disabled (0xFF808080)
inline constexpr uint8_t GUI_CHECKBOX_COLOR_TEXT = 4;         // text (0xFF000000)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_CHECKBOX_PARAM_CHECKED = 1;   // u8: non-zero checks the box
inline constexpr uint16_t GUI_CHECKBOX_PARAM_DISABLED = 2;  // u8: non-zero disables the box

// ---- State bits (gui_checkbox::flags) -----------------------------------------------------------
inline constexpr uint8_t GUI_CHECKBOX_FLAG_CHECKED = 0x01;
inline constexpr uint8_t GUI_CHECKBOX_FLAG_DISABLED = 0x02;

// The check box's record. Its flags hide gui_widget_obj::flags: reach the widget flags (GUI_WF_*)
// through a gui_widget_obj pointer.
struct gui_checkbox : gui_widget_obj {
    uint8_t flags;  // GUI_CHECKBOX_FLAG_*, both clear after creation
};

gui_widget_obj* gui_checkbox_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                    gui_widget_callback cb, uint16_t flags);  // unchecked, enabled; null when creation fails
uint8_t gui_checkbox_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_checkbox_set_checked(gui_widget_obj* h, uint8_t checked);    // VALUE_CHANGED and redraw on change; 1
uint8_t gui_checkbox_set_disabled(gui_widget_obj* h, uint8_t disabled);  // redraw on change; 1
uint8_t gui_checkbox_is_checked(gui_widget_obj* h);                      // 1 when checked
uint8_t gui_checkbox_is_disabled(gui_widget_obj* h);                     // 1 when disabled
uint8_t gui_checkbox_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                              gui_cmd_result* result);                   // the kind's handler
