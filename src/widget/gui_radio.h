// Radio box: a round option button at the widget's left edge, centred vertically, with the
// widget's text to its right. Radio boxes with the same parent and the same group number form a
// group in which at most one is selected: selecting one, by a click or gui_radio_set_selected,
// deselects the others. Each member carries an application value, and every member remembers
// the value of the group's selected member (gui_radio_get_selected_value). A selection reaches
// the selected member's callback as GUI_CMD_SELECTION_CHANGED, also when it was selected before.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_radio_set_color) -------------------------------------------------------
inline constexpr uint8_t GUI_RADIO_COLOR_BG = 0;           // disc fill when enabled (0xFFFFFFFF)
inline constexpr uint8_t GUI_RADIO_COLOR_FG = 1;           // selection dot and focus ring (0xFF404040)
inline constexpr uint8_t GUI_RADIO_COLOR_BORDER = 2;       // outer ring (0xFF000000)
inline constexpr uint8_t GUI_RADIO_COLOR_DISABLED_BG = 3;  // disc fill when disabled (0xFF808080)
inline constexpr uint8_t GUI_RADIO_COLOR_TEXT = 4;         // text (0xFF000000)

// ---- State bits (gui_radio::flags) --------------------------------------------------------------
inline constexpr uint8_t GUI_RADIO_FLAG_CHECKED = 0x01;   // this member is the group's selection
inline constexpr uint8_t GUI_RADIO_FLAG_DISABLED = 0x02;

// The radio box's record. Its flags hide gui_widget_obj::flags: reach the widget flags (GUI_WF_*)
// through a gui_widget_obj pointer.
struct gui_radio : gui_widget_obj {
    uint8_t group;            // group number among the siblings, 0 after creation
    uint32_t value;           // this member's application value, 0 after creation
    uint32_t selected_value;  // value of the group's selected member, as last passed to this member
    uint8_t flags;            // GUI_RADIO_FLAG_*, both clear after creation
};

gui_widget_obj* gui_radio_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                 gui_widget_callback cb, uint16_t flags);  // group 0, value 0; null when creation fails
uint8_t gui_radio_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_radio_set_group(gui_widget_obj* h, uint8_t group);       // takes the group's selected value; 1
uint8_t gui_radio_get_group(gui_widget_obj* h);
uint8_t gui_radio_set_value(gui_widget_obj* h, uint32_t value);      // a selected member passes it to its group; 1
uint32_t gui_radio_get_value(gui_widget_obj* h);
uint32_t gui_radio_get_selected_value(gui_widget_obj* h);
uint8_t gui_radio_set_selected(gui_widget_obj* h);                   // select in its group; 0 when disabled
uint8_t gui_radio_set_disabled(gui_widget_obj* h, uint8_t disabled); // 1 when the state changed
uint8_t gui_radio_is_disabled(gui_widget_obj* h);                    // 1 when disabled
uint8_t gui_radio_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                           gui_cmd_result* result);                  // the kind's handler
