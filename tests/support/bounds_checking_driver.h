// Catching writes outside the drawing layer: a driver that checks every access against the layer
// it is handed before passing it on, and a layer with screen offsets framed by guard bands of a
// canary word. The guard bands are valid memory, so a stray write into them is caught here even
// where AddressSanitizer would see nothing.
//
//   bounds_checking_driver_install();       // after the display is up
//   guarded_layer band(64, 48, 300, 200, 512);
//   gui_core.lcd.drawing_layer = &band.layer;
//   ... draw ...
//   EXPECT_EQ(bounds_checking_violations(), 0);
//   EXPECT_EQ(band.guard_damage(), "");
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui.h"

// ---- Bounds-checking driver -----------------------------------------------------------------------
// Replaces the pixel callbacks now in gui_core.lcd.driver (the optional ones only where present)
// with checking ones that forward to them. An access that is not wholly inside its layer, or a
// block whose row offlines do not match the layer and the source, is counted, reported as a test
// failure (the first few only) and not passed on. Installing again zeroes the count.
void bounds_checking_driver_install(void);
int bounds_checking_violations(void);        // accesses refused since the install

// ---- Guarded layer ----------------------------------------------------------------------------------
// A layer of its own memory, placed at (x_offset, y_offset) on the display, with `guard` canary
// words before its first pixel and after its last. Every word starts as the canary.
class guarded_layer {
public:
    static constexpr uint32_t canary = 0xDEADBEEF;

    guarded_layer(gui_dim width, gui_dim height, gui_dim x_offset, gui_dim y_offset, int guard);
    guarded_layer(const guarded_layer&) = delete;  // the display may point at `layer`
    guarded_layer& operator=(const guarded_layer&) = delete;

    void reset(uint32_t fill);                 // guard bands back to the canary, every pixel to fill
    const uint32_t* pixels() const;            // pixel (0, 0); width * height words, row by row
    std::string guard_damage() const;          // "" if both bands are intact, else the first bad word

    gui_layer layer{};

private:
    int guard;
    std::vector<uint32_t> memory;              // guard band, pixels, guard band
};
