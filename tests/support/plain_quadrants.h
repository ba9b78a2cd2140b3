// Filled circle quadrants drawn the plain way: per step of the midpoint walk and per quadrant two
// horizontal runs. The drawing tests compare the library's fill against it, and the drawing
// benchmark times it against the library's fill.
#pragma once

#include <cstdint>

#include "gui.h"

// Calls run(x, y, length) for every run of the quadrants in `corners` (GUI_CORNER_*) of the
// circle of radius r around (x0, y0); nothing when r <= 0. Runs overlap where quadrants meet.
template <typename Run>
void plain_quadrant_runs(int x0, int y0, int r, uint8_t corners, Run run) {
    if (r <= 0) return;
    int f = 1 - r, ddy = -2 * r, px = 0, py = r;
    for (;;) {
        if (f >= 0) {
            ddy += 2;
            py--;
            f += ddy;
        }
        px++;
        if (corners & GUI_CORNER_TOP_LEFT) { run(x0 - px, y0 - py, px); run(x0 - py, y0 - px, py); }
        if (corners & GUI_CORNER_TOP_RIGHT) { run(x0, y0 - py, px); run(x0, y0 - px, py); }
        if (corners & GUI_CORNER_BOTTOM_LEFT) { run(x0 - py, y0 + px, py); run(x0 - px, y0 + py, px); }
        if (corners & GUI_CORNER_BOTTOM_RIGHT) { run(x0, y0 + px, py); run(x0, y0 + py, px); }
        if (py <= px) break;
        f += 2 * px + 1;
    }
}
