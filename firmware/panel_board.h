// The panel scenario's board: a 320 x 240 panel (by default) that keeps its own picture in 16-bit RGB565, as
// an SPI controller (ILI9341, ST7789) does, driven through the bare-metal port in band mode with
// one band buffer of 1/10 of the screen (320 x 24 32-bit pixels, 30,720 bytes). The flush converts
// each band in place with the library's gui_panel_to_rgb565 and streams it into the panel's
// picture memory through a window, as the controller's column and row address commands and its
// memory write would place it.
//
// Built with PANEL_FULL_FRAME=1 the same board has two full 32-bit frames instead (for comparison
// only: 614,400 bytes), and each flip's changed area is converted into the panel memory the same
// way. Both must show the same picture after every frame.
//
// The firmware and its host twin both run scenario_run_demo on it; the panel's checksum is the
// frame line they compare.
#pragma once

#include <cstdint>

#include "scenario.h"

#ifndef PANEL_FULL_FRAME
#define PANEL_FULL_FRAME 0
#endif

// The panel's size. Built with PANEL_SIZE_WIDTH and PANEL_SIZE_HEIGHT the same board is another
// panel (800 x 480 for the instructions of band mode at the demonstration's own size).
#ifndef PANEL_SIZE_WIDTH
#define PANEL_SIZE_WIDTH 320
#define PANEL_SIZE_HEIGHT 240
#endif
// The library's heap in band mode, in on-chip RAM: at 320 x 240 sized to the scenario's
// high-water mark (about 24 KiB) with room to spare; a larger panel's builds set their own.
#ifndef PANEL_BAND_HEAP_SIZE
#define PANEL_BAND_HEAP_SIZE (32u * 1024u)
#endif

inline constexpr gui_dim PANEL_WIDTH = PANEL_SIZE_WIDTH, PANEL_HEIGHT = PANEL_SIZE_HEIGHT;
inline constexpr uint16_t PANEL_BAND_ROWS = PANEL_HEIGHT / 10;
// The full-frame build, whose translucent dialog takes a layer of the whole dialog, gets 4 MiB of
// PSRAM for the heap.
inline constexpr uint32_t PANEL_HEAP_SIZE = PANEL_FULL_FRAME ? 4u * 1024u * 1024u : PANEL_BAND_HEAP_SIZE;
inline constexpr uint32_t PANEL_BAND_BYTES = uint32_t{PANEL_WIDTH} * PANEL_BAND_ROWS * 4;

// The board of the scenario: the display record (band buffer or frames, heap, the flush as its
// show), the panel's checksum and pixels, the cycles spent in the flush. cycles may be null.
scenario_board panel_board(uint64_t (*cycles)(void), uint32_t instructions_per_cycle);
