// Collects the modules' private state for gui_debug_state_read (see gui_state_debug.h).
#include "gui_state_debug.h"

#include "gui_draw_pending.h"

void gui_debug_state_read(gui_debug_state* out) {
    *out = gui_debug_state{};
    gui_touch_debug_state(out);
    gui_window_debug_state(out);
    gui_keyboard_debug_state(out);
    gui_dialog_debug_state(out);
    gui_input_debug_state(out);
    gui_band_debug_state(out);
    out->pending_jobs = gui_pending_active;
}
