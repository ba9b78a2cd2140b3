// Passes until the display shows everything that was invalidated, in any display mode: a
// deferred flip or band is confirmed before each pass, as the driver's interrupt would, and it
// ends after a pass that handed nothing over with nothing left to draw, delete or confirm.
#pragma once

#include "gui.h"
#include "gui_core.h"
#include "gui_headless.h"

// false when the display did not settle within max_passes.
inline bool settle_display(uint32_t max_passes = 100000) {
    for (uint32_t i = 0; i < max_passes; i++) {
        const uint32_t flips = gui_headless_count.set_active_layer;
        gui_headless_confirm();
        gui_process();
        if (flips == gui_headless_count.set_active_layer && gui_headless_pending_layer() < 0 &&
            !(gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)))
            return true;
    }
    return false;
}
