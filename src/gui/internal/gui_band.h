// Internal to the core: band mode (GUI_LCD_MODE_BANDS, gui_lcd.h), the redraw of a display that
// keeps its own picture through one or two band buffers.
#pragma once

#include <cstdint>

// Checks the driver's band buffers and prepares the first frame: 0, or 1 (with the reason
// printed) when the description cannot be used, which gui_init treats as a display without layers.
int gui_band_init(void);

// The redraw-and-flip step in band mode: starts a frame of the changed rectangles when something
// was invalidated, and draws and hands over as many of its bands as the free buffers allow. A band
// the driver has not confirmed yet makes it stop; the pass after the confirmation goes on.
void gui_band_redraw(void);

// The most pixels a translucent widget's temporary layer takes in band mode: a quarter of the
// smallest band buffer, so that translucency adds a quarter of a band to the RAM, not a band; a
// larger part of a band is drawn in strips (gui_redraw.cpp). 0 (no bound) with full frames.
uint32_t gui_band_temp_layer_pixels(void);
