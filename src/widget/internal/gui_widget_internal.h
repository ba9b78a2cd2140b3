// Widget-core functions that only the pass of "gui_thread" and the widget core itself call.
// Called with valid widgets; no check.
#pragma once

#include "gui_pass.h"
#include "gui_widget_kind.h"
#include "gui_widget_list.h"

void gui_widget_invalidate_area_left(gui_widget_obj* h);                  // repaints where h was, suppressed or not
void gui_widget_release_owned(gui_widget_obj* h);                         // frees text buffer, timer, colours; sends nothing
void gui_widget_drop_text_buffer(gui_widget_obj* h);                      // frees an owned buffer, text null; sends nothing
uint8_t gui_widget_take_kind_delete(gui_widget_obj* h);                   // 1 once for the widget being deleted
void gui_widget_update_geometry(gui_widget_obj* h);                       // resolve h and its subtree
void gui_widget_child_changed(gui_widget_obj* parent);                    // CHILD_CHANGED to a live parent
uint8_t gui_widget_in_dirty_area(gui_widget_obj* h, uint8_t check_cover); // worth drawing in this pass
uint8_t gui_widget_meets_dirty_area(const gui_widget_obj* h, uint8_t check_cover);  // the same, unchecked
void gui_widget_set_drawn(const gui_widget_obj* h);  // the redraw pass's widget, valid while it draws (null after)
uint8_t gui_widget_covers(const gui_widget_obj* h);                       // shown and paints all its rectangle
