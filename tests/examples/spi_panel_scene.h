// The session the SPI panel driver's test runs twice: once on the headless port in full-frame
// mode (spi_panel_reference, the picture to match) and once on the example driver in band mode.
// It uses the library's public calls only, so both programs run it alike: the demonstration's
// menu and every page, then a translucent window with anti-aliased text put over a page, moved,
// left while timers run, and removed.
#pragma once

#include "gui_types.h"

struct spi_scene_hooks {
    bool (*settle)(void);                   // passes until the panel shows everything; false: it did not
    void (*record)(const char* step);       // what the panel shows now is the picture of that step
};

// Null, or what went wrong.
const char* spi_scene_run(const spi_scene_hooks& hooks, gui_dim width, gui_dim height);
