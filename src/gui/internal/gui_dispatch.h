// Internals of the pass: touch dispatch with the click recogniser, and the redraw pass.
//
// Everything here runs on "gui_thread" with the core lock held; nothing takes a lock or checks
// its arguments. The pass calls gui_touch_process, gui_key_process and gui_draw_widgets, which
// gui_pass.h declares; the pieces below are their steps, exposed for the tests and benchmarks.
#pragma once

#include "gui_pass.h"

// ---- Touch dispatch -----------------------------------------------------------------------------
void gui_touch_set_relative(gui_widget_obj* w);           // derived fields of gui_core.touch for target w (or none)
uint8_t gui_touch_find_target(gui_widget_obj* parent);    // hit test of a new press: 0 handled, 1 no focus, 2 nothing hit
void gui_click_step(uint8_t new_sample, gui_cmd* cmd);    // one recogniser step; *cmd = 0 or CLICK / LONG_CLICK / DOUBLE_CLICK

// ---- Redraw pass ----------------------------------------------------------------------------------
void gui_set_widget_clip(gui_widget_obj* w);              // gui_core.display = w's visible rectangle within the dirty area

// Blends layer src (placed at its x_offset, y_offset) into dst with constant alpha; every
// pixel written is opaque. The area is clipped to dst, so a src reaching beyond it is safe.
void gui_redraw_blend(gui_layer* dst, gui_layer* src, uint8_t alpha);            // driver blend when offered, else software
void gui_redraw_blend_software(gui_layer* dst, gui_layer* src, uint8_t alpha);   // direct on 4-byte pixels, else per pixel
void gui_redraw_blend_per_pixel(gui_layer* dst, gui_layer* src, uint8_t alpha);  // get_pixel / set_pixel for every pixel
