// Progress bar: a horizontal bar filled in proportion to a value between a minimum and a maximum,
// with the widget's text or the percentage centred on it, painted in two colours so that it stays
// readable over both the filled and the empty part. Value changes may be animated: the shown
// value then walks towards the set one by one unit every 10 ms, driven by the widget's timer.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_progbar_set_color) -----------------------------------------------------
inline constexpr uint8_t GUI_PROGBAR_COLOR_BG = 0;  // empty part; text over the filled part (0xFF848484)
inline constexpr uint8_t GUI_PROGBAR_COLOR_FG = 1;  // filled part; text over the empty part (0xFF555555)
                                                    // index 2 (0xFF000000) is settable, not drawn

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_PROGBAR_PARAM_VALUE = 1;    // i32: ignored outside [min, max]
inline constexpr uint16_t GUI_PROGBAR_PARAM_MIN = 2;      // i32: taken only below max
inline constexpr uint16_t GUI_PROGBAR_PARAM_MAX = 3;      // i32: taken only above min
inline constexpr uint16_t GUI_PROGBAR_PARAM_PERCENT = 4;  // u8: show the percentage instead of the text
inline constexpr uint16_t GUI_PROGBAR_PARAM_ANIMATE = 5;  // u8: animate value changes

// ---- Flags (gui_progbar::flags) -----------------------------------------------------------------
inline constexpr uint8_t GUI_PROGBAR_FLAG_PERCENT = 0x01;  // the percentage instead of the widget's text
inline constexpr uint8_t GUI_PROGBAR_FLAG_ANIMATE = 0x02;  // value changes walk one unit per 10 ms

// The progress bar's record. Its common `timer` is the value animation, created when the
// animation is first enabled and removed when it is disabled.
struct gui_progbar : gui_widget_obj {
    int32_t min;      // 0 after creation; always below max
    int32_t max;      // 100 after creation
    int32_t current;  // value drawn; differs from value only while animating
    int32_t value;    // value set by the application, 50 after creation
    uint8_t flags;    // GUI_PROGBAR_FLAG_*
};

gui_widget_obj* gui_progbar_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                   gui_widget_callback cb, uint16_t flags);  // null when creation fails
uint8_t gui_progbar_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_progbar_set_value(gui_widget_obj* h, int32_t value);        // ignored outside [min, max]; invalidates; 1
uint8_t gui_progbar_set_min(gui_widget_obj* h, int32_t min);            // ignored unless below max; invalidates; 1
uint8_t gui_progbar_set_max(gui_widget_obj* h, int32_t max);            // ignored unless above min; invalidates; 1
uint8_t gui_progbar_set_percent_mode(gui_widget_obj* h, uint8_t enable);// invalidates; 1
uint8_t gui_progbar_set_animation(gui_widget_obj* h, uint8_t enable);   // off ends a running animation; 1
int32_t gui_progbar_get_min(gui_widget_obj* h);
int32_t gui_progbar_get_max(gui_widget_obj* h);
int32_t gui_progbar_get_value(gui_widget_obj* h);                       // the set value, not the one drawn
uint8_t gui_progbar_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                             gui_cmd_result* result);                   // the kind's handler
