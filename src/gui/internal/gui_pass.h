// Steps of the pass that other modules provide, and the desktop that gui_init creates: internal
// (not in gui.h), called on "gui_thread" with the core lock held and with valid widgets.
#pragma once

#include "gui_core.h"

void gui_touch_process(void);                                       // touch dispatch
void gui_key_process(void);                                         // key dispatch
uint32_t gui_draw_widgets(gui_widget_obj* parent, uint8_t force);   // redraw pass; widgets drawn
// Counts the passes that redraw (each band-mode pass may draw several bands). A widget's work that
// depends on the tree but not on the clip is done once per value, not again in every band.
extern uint32_t gui_redraw_serial;
uint8_t gui_widget_run_pending_removals(void);                      // deferred deletion
void gui_widget_renew_marks(void);                                  // marks made while drawing, after it
void gui_widget_complete_marks(void);  // before drawing: beneath a marked widget that shows through it
gui_widget_obj* gui_desktop_create(gui_id id, gui_widget_callback cb);
