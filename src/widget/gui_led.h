// LED: an indicator lamp that is on or off, drawn as a filled rectangle inside a frame or as a
// filled circle with an outline. It reacts to no input; the application switches it.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_led_set_color) ---------------------------------------------------------
inline constexpr uint8_t GUI_LED_COLOR_ON = 0;          // fill when on (0xFF8080FF)
inline constexpr uint8_t GUI_LED_COLOR_OFF = 1;         // fill when off (0xFF000080)
inline constexpr uint8_t GUI_LED_COLOR_ON_BORDER = 2;   // outline when on (0xFF808080)
inline constexpr uint8_t GUI_LED_COLOR_OFF_BORDER = 3;  // outline when off (0xFF000000)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_LED_PARAM_TOGGLE = 1;  // no data: switch on <-> off
inline constexpr uint16_t GUI_LED_PARAM_SET = 2;     // uint8_t: non-zero on, 0 off
inline constexpr uint16_t GUI_LED_PARAM_TYPE = 3;    // uint32_t: GUI_LED_TYPE_*

// ---- Types and flags ----------------------------------------------------------------------------
inline constexpr uint32_t GUI_LED_TYPE_RECT = 0;    // rectangle (after creation)
inline constexpr uint32_t GUI_LED_TYPE_CIRCLE = 1;  // circle; any non-zero type draws one
inline constexpr uint8_t GUI_LED_FLAG_ON = 0x01;    // lit (off after creation)

// The LED's record. Its `type` and `flags` hide the widget record's fields of the same names:
// through a gui_led* they are the LED's own, through a gui_widget_obj* the widget's.
struct gui_led : gui_widget_obj {
    uint32_t type;  // GUI_LED_TYPE_*, GUI_LED_TYPE_RECT after creation
    uint8_t flags;  // GUI_LED_FLAG_*, 0 (off) after creation
};

gui_widget_obj* gui_led_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                               gui_widget_callback cb, uint16_t flags);  // off rectangle; null when creation fails
uint8_t gui_led_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored; no kind check
uint8_t gui_led_set(gui_widget_obj* h, uint8_t on);          // non-zero on; invalidates the widget; 1
uint8_t gui_led_toggle(gui_widget_obj* h);                   // on <-> off; invalidates the widget; 1
uint8_t gui_led_set_type(gui_widget_obj* h, uint32_t type);  // invalidates widget and parent; 1
uint8_t gui_led_is_on(gui_widget_obj* h);                    // 1 on, 0 off
uint8_t gui_led_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                         gui_cmd_result* result);            // the kind's handler
