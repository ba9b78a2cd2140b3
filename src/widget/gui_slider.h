// Slider: a rounded track, filled from the minimum end up to a round knob, that the user drags to
// choose an integer between a minimum and a maximum; horizontal or vertical, the minimum at
// either end. The value follows the finger directly and every change is reported to the
// application with GUI_CMD_VALUE_CHANGED. While touched, the knob grows in steps driven by the
// widget's 30 ms timer, and shrinks back after release.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_slider_set_color) ------------------------------------------------------
inline constexpr uint8_t GUI_SLIDER_COLOR_BG = 0;      // track from the knob to the maximum end (0xFFFFFFFF)
inline constexpr uint8_t GUI_SLIDER_COLOR_FG = 1;      // track from the minimum end to the knob (0xFF5590B7)
inline constexpr uint8_t GUI_SLIDER_COLOR_KNOB = 2;    // knob fill (0xFFD14752)
inline constexpr uint8_t GUI_SLIDER_COLOR_BORDER = 3;  // track and knob outlines (0xFF555555)

// ---- Setting numbers (GUI_CMD_SET_PARAM) --------------------------------------------------------
inline constexpr uint16_t GUI_SLIDER_PARAM_MODE = 1;   // u32: GUI_SLIDER_MODE_*
inline constexpr uint16_t GUI_SLIDER_PARAM_VALUE = 2;  // i32: clamped to [min, max]
inline constexpr uint16_t GUI_SLIDER_PARAM_MIN = 3;    // i32: taken only below max; raises a smaller value
inline constexpr uint16_t GUI_SLIDER_PARAM_MAX = 4;    // i32: taken only above min; lowers a larger value

// ---- Modes (gui_slider_set_mode) ----------------------------------------------------------------
inline constexpr uint32_t GUI_SLIDER_MODE_LEFT_RIGHT = 0;  // horizontal, minimum at the left
inline constexpr uint32_t GUI_SLIDER_MODE_RIGHT_LEFT = 1;  // horizontal, minimum at the right
inline constexpr uint32_t GUI_SLIDER_MODE_BOTTOM_TOP = 2;  // vertical, minimum at the bottom
inline constexpr uint32_t GUI_SLIDER_MODE_TOP_BOTTOM = 3;  // vertical, minimum at the top

// The slider's record. Its common `timer` is the knob animation, created with the widget.
struct gui_slider : gui_widget_obj {
    int32_t min;         // 0 after creation; always below max
    int32_t max;         // 100 after creation
    int32_t value;       // 50 after creation; always within [min, max]
    uint32_t mode;       // GUI_SLIDER_MODE_*, LEFT_RIGHT after creation
    uint8_t anim_steps;  // knob growth steps, 4
    uint8_t anim_step;   // 0 (knob at rest) .. anim_steps (fully grown)
};

gui_widget_obj* gui_slider_create(gui_id id, float x, float y, float width, float height, gui_widget_obj* parent,
                                  gui_widget_callback cb, uint16_t flags);  // null when creation or its timer fails
uint8_t gui_slider_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_slider_set_mode(gui_widget_obj* h, uint32_t mode);      // unknown modes ignored; invalidates; 1
uint8_t gui_slider_set_value(gui_widget_obj* h, int32_t value);     // clamped; notifies on change; invalidates; 1
uint8_t gui_slider_set_min(gui_widget_obj* h, int32_t min);         // ignored unless below max; invalidates; 1
uint8_t gui_slider_set_max(gui_widget_obj* h, int32_t max);         // ignored unless above min; invalidates; 1
int32_t gui_slider_get_value(gui_widget_obj* h);
int32_t gui_slider_get_min(gui_widget_obj* h);
int32_t gui_slider_get_max(gui_widget_obj* h);
uint8_t gui_slider_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                            gui_cmd_result* result);                // the kind's handler
