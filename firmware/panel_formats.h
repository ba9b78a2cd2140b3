// The panel converters checked and counted on the target (panel_formats.cpp). Its lines start with
// "target " and "measure ", so they are not compared with the host's.
#pragma once

#include <cstdint>

struct panel_formats_board {
    uint32_t* scratch_a;           // frame_pixels words each, free for the check
    uint32_t* scratch_b;
    uint32_t frame_pixels;
    uint64_t (*cycles)(void);      // null: no instruction figures
    uint32_t instructions_per_cycle;
};

// The number of failed checks (each printed as "target check ... FAILED").
int firmware_panel_formats(const panel_formats_board& board);
