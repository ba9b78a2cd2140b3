// Internal to the headless port: the panel memory that band mode's flushes write, as a panel
// with its own picture memory would be written.
#pragma once

#include "gui_headless.h"

uint8_t gui_headless_panel_format_known(uint8_t format);  // 1 for a GUI_HEADLESS_PANEL_* value
// Takes memory for a width x height panel in the given format; 0 when the format is unknown.
uint8_t gui_headless_panel_init(gui_dim width, gui_dim height, uint8_t format);
void gui_headless_panel_release(void);                   // no panel (full-frame mode)
uint8_t gui_headless_panel_present(void);               // 1 in band mode
// Writes the band's pixels (the layer's width x height at x_offset, y_offset) into the panel.
void gui_headless_panel_flush(const gui_layer* band);
gui_color gui_headless_panel_read(gui_dim x, gui_dim y);  // 0 outside the panel or without one
// Checksum of a band's pixels, to see whether its buffer changed while the driver owned it.
uint64_t gui_headless_band_checksum(const gui_layer* band);
