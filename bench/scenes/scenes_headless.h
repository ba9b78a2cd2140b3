// The scenes of scenes.h on the host's headless display, which can also be another size or a panel
// with its own memory drawn in bands (bench_scenes --size / --band, the band checksum test):
//
//   scenes::configure(d);          // before gui_init: the display's size and band mode
//   scenes::start(s);
//   s.refresh(s.arg);
//   scenes::display_checksum();    // the shown frame, or in band mode the panel
//
// In band mode (one band buffer; the panel memory in ARGB8888) the checksum is the panel's, so a
// scene shows the same checksum in both modes. The set-ups other than the demonstration's pages
// place their widgets for 800 x 480.
#pragma once

#include <cstdint>

#include "gui_core.h"
#include "gui_headless.h"
#include "scenes.h"

namespace scenes {

// The display the scenes run on: 0 x 0 is the default 800 x 480; band_rows 0 full frames.
struct display_setup {
    gui_dim width = 0, height = 0;
    uint16_t band_rows = 0;
};

inline void configure(const display_setup& d) {
    gui_headless.width = d.width;
    gui_headless.height = d.height;
    gui_headless.band_rows = d.band_rows;
    gui_headless.band_layers = 1;
}

// FNV-1a (64 bits) of what the display shows (the shown frame, or in band mode the panel), pixel
// words in row order: the same value as frame_checksum for the same picture.
inline uint64_t display_checksum() {
    const gui_lcd& lcd = gui_core.lcd;
    if (lcd.mode != GUI_LCD_MODE_BANDS) return frame_checksum();
    return checksum_of(uint32_t(lcd.width) * uint32_t(lcd.height), [&lcd](uint32_t i) {
        return gui_headless_panel_pixel(static_cast<gui_dim>(i % lcd.width), static_cast<gui_dim>(i / lcd.width));
    });
}

}  // namespace scenes
