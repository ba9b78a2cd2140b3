// A counting display driver for the benchmarks: wraps the callbacks that gui_init installed and
// counts, for every pixel of the display, how often a drawing callback wrote it into one of the
// frame-buffer layers. Writes into temporary layers (translucent widgets) and the catch-up copy
// between the two frame buffers are counted apart.
#pragma once

#include <cstdint>
#include <vector>

#include "gui.h"

struct counting_rect {
    int32_t x1, y1, x2, y2;  // x2, y2 exclusive
    bool contains(int32_t x, int32_t y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct counting_driver_stats {
    std::vector<uint32_t> writes;  // per display pixel, row by row
    uint64_t drawn = 0;            // pixels written into frame-buffer layers by drawing callbacks
    uint64_t temp = 0;             // pixels written into temporary layers
    uint64_t copied = 0;           // pixels moved by the catch-up copy
};

extern counting_driver_stats counting_stats;

void counting_driver_install(void);  // after gui_init: wrap the driver's writing callbacks
void counting_driver_reset(void);    // zero every counter

// Pixels written outside the given rectangles (by drawing callbacks, frame-buffer layers).
uint64_t counting_driver_writes_outside(const std::vector<counting_rect>& allowed);
