// Touch dispatch state: the current sample with coordinates relative to its target widget, the
// touch results a handler may write, and the click recogniser's states.
#pragma once

#include "gui_input.h"

struct gui_touch_state {
    gui_touch_data ts;               // current sample
    int16_t x_old[2], y_old[2];      // previous sample's points
    int16_t x_rel[2], y_rel[2];      // points relative to the target's top-left corner
    int16_t x_diff[2], y_diff[2];    // change since the previous sample
    int16_t widget_x, widget_y;      // target's absolute position (0, 0 without a target)
    int16_t widget_width, widget_height;  // target's size (the display size without a target)
    float distance;                  // between the two points
    float distance_old;
};

// Results of TOUCH_START / TOUCH_MOVE / TOUCH_END (i32 result block, preset to CONTINUE).
inline constexpr int32_t GUI_TOUCH_STATUS_HANDLED = 0;
inline constexpr int32_t GUI_TOUCH_STATUS_HANDLED_NO_FOCUS = 1;
inline constexpr int32_t GUI_TOUCH_STATUS_CONTINUE = 2;

// Click recogniser states (gui_core.click_state).
inline constexpr int16_t GUI_CLICK_IDLE = 0;
inline constexpr int16_t GUI_CLICK_WAIT_PRESS = 350;
inline constexpr int16_t GUI_CLICK_PRESSED = 358;
inline constexpr int16_t GUI_CLICK_HELD = 361;
inline constexpr int16_t GUI_CLICK_RELEASED = 407;
inline constexpr int16_t GUI_CLICK_WAIT_SECOND = 410;

// Thresholds of the recogniser (gui_config.h; 1500 ms, 300 ms, 30 px by default).
inline constexpr uint32_t GUI_CLICK_LONG_MS = gui_config_click_long_ms;        // longer press: LONG_CLICK
inline constexpr uint32_t GUI_CLICK_DOUBLE_MS = gui_config_click_double_ms;    // second press within: DOUBLE_CLICK
inline constexpr int16_t GUI_CLICK_DOUBLE_DIST = gui_config_click_double_dist; // presses further apart: no DOUBLE_CLICK

