// Internal to the redraw pass and the drawing code: preparation of a layer deferred until the pass
// needs it, and skipped where the pass paints over it.
//
// Two jobs prepare a layer before a pass draws into it: the catch-up copy (the drawing frame
// buffer receives what the previous pass drew into the shown one) and the zeroing of a temporary
// layer for a translucent widget. Both are wasted where the pass then stores every pixel anyway;
// for a full-screen redraw the copy alone doubled the frame's cost. So the pass only registers a
// job (gui_pending_begin), and everything that touches layer memory first reports what it is
// about to do:
//   - gui_pending_overwrite: every pixel of the rectangle is stored and none is read (runs,
//     rectangles, fills): the job's pixels there need no preparation any more;
//   - gui_pending_access: pixels of the rectangle are read, or only some of them are stored
//     (pixels, lines, glyphs, images, blends): the job is done first for every pixel it still owes.
// gui_pending_finish does whatever is left. Each pixel thus ends, and reads, exactly as after the
// eager job: it is prepared before anything reads or partly writes it, or it is overwritten whole.
//
// The job records belong to the caller (the pass keeps the catch-up job on its stack, a temporary
// layer its job in its own heap block), so the module's static state is two pointers and a byte.
// A job's area is in layer coordinates, reports are in screen coordinates (the layer's offset is
// taken off); x2 and y2 are exclusive. With no job registered both reports
// cost one load and one branch.
#pragma once

#include "gui_lcd.h"

struct gui_pending_rect {
    int32_t x1, y1, x2, y2;
};

// A job: the rectangle of the layer that still needs preparing.
struct gui_pending_job {
    gui_layer* layer;         // the layer being prepared
    const gui_layer* source;  // copied from; null: zeroed
    gui_pending_rect area;
};

inline constexpr uint8_t GUI_PENDING_CATCH_UP = 0;  // the drawing frame buffer, copied from the shown one
inline constexpr uint8_t GUI_PENDING_TEMP = 1;      // a temporary layer, zeroed

extern uint8_t gui_pending_active;  // bit per slot; 0: nothing pending anywhere

// Registers job in slot for area of layer (source null: zero it). A job still pending in that slot
// is finished first; an empty area registers nothing. The record must live until the slot's job
// is finished.
void gui_pending_begin(uint8_t slot, gui_pending_job* job, gui_layer* layer, const gui_layer* source,
                       gui_pending_rect area);
void gui_pending_finish(uint8_t slot);  // does what the slot's job still owes; nothing when none is pending
void gui_pending_report(const gui_layer* layer, gui_pending_rect r, bool overwrite);

inline void gui_pending_overwrite(const gui_layer* layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (gui_pending_active != 0) gui_pending_report(layer, gui_pending_rect{x1, y1, x2, y2}, true);
}
inline void gui_pending_access(const gui_layer* layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (gui_pending_active != 0) gui_pending_report(layer, gui_pending_rect{x1, y1, x2, y2}, false);
}
