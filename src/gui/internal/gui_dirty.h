// Internal to the core: what invalidation tells the redraw pass. Every invalidated widget's
// visible rectangle grows the dirty area (gui_core.dirty_x1 .. dirty_y2, their bounding box), which
// full-frame mode redraws. In band mode it also joins a short list of changed rectangles, so that
// two small widgets far apart are drawn and sent as two small areas, not the screen between them.
//
// The list's rectangles are disjoint and lie within the display. A new rectangle that lies inside
// one is dropped; two whose bounding box is not larger than their two areas together are merged
// into it (the merged one is added again, as it may now meet others); a rectangle that overlaps
// one it is not merged with is cut into the parts outside it. When the list is full it falls back
// to one rectangle, the bounding box of everything in it.
#pragma once

#include "gui_config.h"
#include "gui_types.h"

inline constexpr uint8_t GUI_DIRTY_RECTS = gui_config_dirty_rects;  // gui_config.h

struct gui_dirty_rect {
    gui_dim x1, y1, x2, y2;  // x2, y2 exclusive
};

struct gui_dirty_list {
    uint8_t count;
    gui_dirty_rect rect[GUI_DIRTY_RECTS];
};

// Grows the dirty area by a rectangle (a widget's visible rectangle, empty or not); in band mode
// the part within the display also joins gui_core.dirty_rects.
void gui_dirty_add(gui_dim x1, gui_dim y1, gui_dim x2, gui_dim y2);
// Adds a non-empty rectangle to a list by the rules above.
void gui_dirty_list_add(gui_dirty_list* list, gui_dirty_rect r);

// While band mode draws a band, the dirty area is that band (what the drawing clips to and what
// gui_widget_in_dirty_area tests); invalidations meanwhile only join the list, for the next frame.
// Releasing sets the dirty area to the list's bounding box again (empty for an empty list).
void gui_dirty_hold(gui_dirty_rect band);
void gui_dirty_release(void);
