// The run that the firmware and its host twin both make, line for line: checks of the bare-metal
// OS layer on one thread, then the demonstration's shell and every page, one checksum line per
// frame shown and the heap figures. The panel scenario (panel_board.h) runs the demonstration
// alone on a display that keeps its own picture. Time is scripted (10 ms per pass), so the frames depend on
// nothing but the code: the two builds must print the same lines.
//
// Lines that only a target can print (cycle counts, its own checks) start with "measure " or
// "target " and are not compared.
#pragma once

#include <cstdint>

#include "gui_baremetal.h"

struct scenario_board {
    gui_baremetal_display* display;   // frames and heap; the scenario counts its shows (and calls
                                      // the board's own show, if it has one, first)
    uint64_t (*cycles)(void);         // null when the board cannot count
    uint32_t instructions_per_cycle;  // cycles to instructions (QEMU with -icount shift=0: 1e9 / core_hz)
    // A display that keeps its own picture: the checksum of the whole picture it shows, one of
    // its pixels as 0xAARRGGBB, and what it shows for a colour drawn (a 16-bit panel drops the
    // low bits). Null: the shown layer, a full frame, is read.
    uint32_t (*picture_hash)(void) = nullptr;
    gui_color (*picture_pixel)(gui_dim x, gui_dim y) = nullptr;
    gui_color (*picture_color)(gui_color drawn) = nullptr;
    uint64_t (*show_cycles)(void) = nullptr;  // cycles spent in the board's show so far; null: not counted
};

// 0 when every check passed and the demonstration ran as expected, else 1.
int scenario_run(const scenario_board& board);       // the OS layer's checks, then the demonstration
int scenario_run_demo(const scenario_board& board);  // the demonstration alone
