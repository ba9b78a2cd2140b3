// Internal view of the state the library keeps outside gui_core and the widget records: the
// click sequence, a window drag, the on-screen keyboard, open dialog entries, deferred layer
// preparation, queued input. For tests and fuzz targets that must know the library is back at
// rest before they start again; not part of the public API (gui.h does not include it).
#pragma once

#include "gui_types.h"

struct gui_widget_obj;

struct gui_debug_state {
    uint8_t click_count;                     // presses of the current click sequence
    uint8_t hit_depth;                       // nonzero only inside a hit test
    uint8_t hit_keyboard;                    // nonzero only inside a hit test of the keyboard
    const gui_widget_obj* window_drag;       // the window following the finger, null when none
    const gui_widget_obj* keyboard;          // the on-screen keyboard as the module remembers it
    const gui_widget_obj* keyboard_target;   // the widget it types into
    uint8_t keyboard_shift;                  // its shift state
    uint32_t dialog_entries;                 // dialogs with an entry, open or not yet dropped
    uint8_t pending_jobs;                    // bits of deferred layer preparations in progress
    uint32_t touch_queued;                   // bytes waiting in the touch queue
    uint32_t key_queued;                     // bytes waiting in the key queue
    uint8_t band_frame;                      // band mode: nonzero while a frame is being drawn or sent
};

// Fills every field from the modules that own them.
void gui_debug_state_read(gui_debug_state* out);

// The modules' parts of it.
void gui_touch_debug_state(gui_debug_state* out);
void gui_window_debug_state(gui_debug_state* out);
void gui_keyboard_debug_state(gui_debug_state* out);
void gui_dialog_debug_state(gui_debug_state* out);
void gui_input_debug_state(gui_debug_state* out);
void gui_band_debug_state(gui_debug_state* out);
