// The run that the firmware and its host twin both make, line for line: checks of the bare-metal
// OS layer on one thread, then the demonstration's shell and every page, one checksum line per
// frame shown and the heap figures. Time is scripted (10 ms per pass), so the frames depend on
// nothing but the code: the two builds must print the same lines.
//
// Lines that only a target can print (cycle counts, its own checks) start with "measure " or
// "target " and are not compared.
#pragma once

#include <cstdint>

#include "gui_baremetal.h"

struct scenario_board {
    gui_baremetal_display* display;   // frames and heap; its show is set by the scenario
    uint64_t (*cycles)(void);         // null when the board cannot count
    uint32_t instructions_per_cycle;  // cycles to instructions (QEMU with -icount shift=0: 1e9 / core_hz)
};

// 0 when every check passed and the demonstration ran as expected, else 1.
int scenario_run(const scenario_board& board);
