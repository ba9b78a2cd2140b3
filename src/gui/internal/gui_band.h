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
