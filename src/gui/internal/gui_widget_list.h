// Widget-tree ordering, used by the widget core, the pass and kinds that place themselves (the
// dialog): internal, so not in gui.h, and no parameter check; callers pass valid widgets.
#pragma once

#include "gui_linkedlist.h"

// The list of a widget is its parent's children, or gui_core.root when it has no parent.
uint32_t gui_widget_list_add(gui_widget_obj* parent, gui_widget_obj* h);             // h->parent = parent; append, lower, raise; places raised
void gui_widget_list_remove(gui_widget_obj* h);
gui_widget_obj* gui_widget_list_next(gui_widget_obj* parent, gui_widget_obj* h);
gui_widget_obj* gui_widget_list_prev(gui_widget_obj* parent, gui_widget_obj* h);
uint8_t gui_widget_list_step_up(gui_widget_obj* h);
uint8_t gui_widget_list_step_down(gui_widget_obj* h);
uint32_t gui_widget_list_raise(gui_widget_obj* h);                                   // toward the end while the ordering allows
uint32_t gui_widget_list_lower(gui_widget_obj* h);                                   // toward the start while the ordering allows
// A widget's cached cover test (gui_widget_meets_dirty_area) is current while its stamp equals
// this epoch. gui_widget_cover_changed drops every one: called when the order, a visible
// rectangle, the visibility or the alpha of a widget changes, and at the start of each pass.
extern uint16_t gui_widget_cover_epoch;
void gui_widget_cover_changed(void);
