// Widgets, as an application uses them: the command protocol, creation and removal, tree order,
// geometry and invalidation, and the attributes every widget has (text, font, colours, focus).
// What a kind's author needs besides is in gui_widget_kind.h; what only the pass calls is in
// gui_widget_internal.h.
//
// Every function checks its handle first (a live record of the library's heap that carries
// GUI_WIDGET_FOOTPRINT, library initialised) and on failure prints the parameter-check message
// and returns 0 / null without changing anything; the few marked "no message" refuse silently.
// Callers hold the core lock or run on "gui_thread"; nothing here takes a lock.
#pragma once

#include "gui_display.h"
#include "gui_start.h"
#include "gui_widget_types.h"

// ---- Command protocol ---------------------------------------------------------------------------
// A command goes to the application callback when there is one, else to the kind's handler.
// Senders preset the result block; a receiver that does not write it leaves the default.
uint8_t gui_widget_send_command(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result);
uint8_t gui_widget_call_type_handler(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                                     gui_cmd_result* result);       // kind's handler only, bypassing the callback;
                                                                    // DELETE only once, during the deletion
uint8_t gui_widget_set_param(gui_widget_obj* h, uint16_t kind, void* data, uint8_t invalidate,
                             uint8_t invalidate_parent);            // SET_PARAM, then invalidate; 1
uint8_t gui_widget_step_selection(gui_widget_obj* h, int16_t step); // SET_SELECTION; receiver's return

// ---- Creation and removal -----------------------------------------------------------------------
// Removal is two-phase: a request asks the whole subtree for consent (GUI_CMD_REMOVE) and marks
// it; the next pass of "gui_thread" deletes the marked widgets, children first, each one's last
// command (GUI_CMD_DELETE) reaching its application callback and then its kind.
gui_widget_obj* gui_widget_create(const gui_widget_type* type, gui_id id, float x, float y, float width,
                                  float height, gui_widget_obj* parent, gui_widget_callback cb,
                                  uint16_t flags);                  // null when refused or out of memory
uint8_t gui_widget_remove(gui_widget_obj** h);                      // 1 marked and *h cleared; 0 refused
uint8_t gui_widget_remove_children(gui_widget_obj* h);              // marks every child; 0 at the first refusal

// ---- Tree: lookup, relations, z-order ----------------------------------------------------------
gui_widget_obj* gui_desktop_get(void);                              // the desktop gui_init made, wherever it sorts; null before
gui_widget_obj* gui_widget_find_by_id(gui_id id);                   // first match in the whole tree
gui_widget_obj* gui_widget_find_child_by_id(gui_id id, gui_widget_obj* parent,
                                            uint8_t deep);          // parent null: root list
gui_widget_obj* gui_widget_get_parent(gui_widget_obj* h);
gui_id gui_widget_get_id(gui_widget_obj* h);
uint8_t gui_widget_is_child_of(gui_widget_obj* h, gui_widget_obj* parent);  // parent is an ancestor of h
uint8_t gui_widget_set_zindex(gui_widget_obj* h, int32_t z);        // re-sorts among siblings; no invalidation
int32_t gui_widget_get_zindex(gui_widget_obj* h);
uint8_t gui_widget_bring_to_front(gui_widget_obj* h, uint8_t focus);// raise h and ancestors, focus h if asked

// ---- Position and size --------------------------------------------------------------------------
// Requests are pixels or percent of the parent's inner area; every setter returns 1 after a
// passed check, repaints the old and new area, and does nothing when the request is unchanged.
// A float request must be a finite number. Resolved values are pinned to the gui_dim range.
uint8_t gui_widget_set_position(gui_widget_obj* h, gui_dim x, gui_dim y);          // both pixels
uint8_t gui_widget_set_position_percent(gui_widget_obj* h, float x, float y);      // both percent
uint8_t gui_widget_set_position_value(gui_widget_obj* h, float x, float y);        // current units
uint8_t gui_widget_set_x(gui_widget_obj* h, gui_dim x);
uint8_t gui_widget_set_y(gui_widget_obj* h, gui_dim y);
uint8_t gui_widget_set_x_percent(gui_widget_obj* h, float x);
uint8_t gui_widget_set_y_percent(gui_widget_obj* h, float y);
uint8_t gui_widget_set_x_value(gui_widget_obj* h, float x);
uint8_t gui_widget_set_y_value(gui_widget_obj* h, float y);
uint8_t gui_widget_set_size(gui_widget_obj* h, gui_dim width, gui_dim height);     // both pixels
uint8_t gui_widget_set_size_percent(gui_widget_obj* h, float width, float height); // both percent
uint8_t gui_widget_set_size_value(gui_widget_obj* h, float width, float height);   // current units
uint8_t gui_widget_set_width(gui_widget_obj* h, gui_dim width);
uint8_t gui_widget_set_height(gui_widget_obj* h, gui_dim height);
uint8_t gui_widget_set_width_percent(gui_widget_obj* h, float width);
uint8_t gui_widget_set_height_percent(gui_widget_obj* h, float height);
uint8_t gui_widget_set_width_value(gui_widget_obj* h, float width);
uint8_t gui_widget_set_height_value(gui_widget_obj* h, float height);

// ---- Resolved geometry --------------------------------------------------------------------------
gui_dim gui_widget_get_absolute_x(gui_widget_obj* h);               // abs_x; 0 for a bad handle, no message
gui_dim gui_widget_get_absolute_y(gui_widget_obj* h);               // abs_y; 0 for a bad handle, no message
gui_dim gui_widget_get_width(gui_widget_obj* h);                    // abs_width
gui_dim gui_widget_get_height(gui_widget_obj* h);                   // abs_height
gui_dim gui_widget_get_inner_width(gui_widget_obj* h);              // width less left and right padding
gui_dim gui_widget_get_inner_height(gui_widget_obj* h);             // height less top and bottom padding
float gui_widget_get_width_percent(gui_widget_obj* h);              // of the parent's full width (display)
float gui_widget_get_height_percent(gui_widget_obj* h);             // of the parent's full height (display)
gui_dim gui_widget_get_relative_x(gui_widget_obj* h);               // abs_x less the parent's inner origin
gui_dim gui_widget_get_relative_y(gui_widget_obj* h);
float gui_widget_get_x_value(gui_widget_obj* h, uint8_t* is_percent);      // stored request; 0 for a bad handle, no message
float gui_widget_get_y_value(gui_widget_obj* h, uint8_t* is_percent);
float gui_widget_get_width_value(gui_widget_obj* h, uint8_t* is_percent);
float gui_widget_get_height_value(gui_widget_obj* h, uint8_t* is_percent);

// ---- Padding, expansion, scrolling --------------------------------------------------------------
// Padding re-resolves the subtree and invalidates nothing. Scrolling needs a kind with children.
uint8_t gui_widget_set_padding(gui_widget_obj* h, uint8_t padding);          // all four sides
uint8_t gui_widget_set_padding_top(gui_widget_obj* h, uint8_t padding);
uint8_t gui_widget_set_padding_right(gui_widget_obj* h, uint8_t padding);
uint8_t gui_widget_set_padding_bottom(gui_widget_obj* h, uint8_t padding);
uint8_t gui_widget_set_padding_left(gui_widget_obj* h, uint8_t padding);
uint8_t gui_widget_set_padding_top_bottom(gui_widget_obj* h, uint8_t padding);  // same value on both
uint8_t gui_widget_set_padding_left_right(gui_widget_obj* h, uint8_t padding);  // same value on both
uint8_t gui_widget_get_padding_top(gui_widget_obj* h);
uint8_t gui_widget_get_padding_right(gui_widget_obj* h);
uint8_t gui_widget_get_padding_bottom(gui_widget_obj* h);
uint8_t gui_widget_get_padding_left(gui_widget_obj* h);
uint8_t gui_widget_set_expanded(gui_widget_obj* h, uint8_t expanded);   // cover the parent's inner area
uint8_t gui_widget_toggle_expanded(gui_widget_obj* h);
uint8_t gui_widget_is_expanded(gui_widget_obj* h);
uint8_t gui_widget_set_scroll_x(gui_widget_obj* h, gui_dim scroll);     // 1 when the value changed
uint8_t gui_widget_set_scroll_y(gui_widget_obj* h, gui_dim scroll);
uint8_t gui_widget_inc_scroll_x(gui_widget_obj* h, gui_dim delta);      // 1 when delta is non-zero
uint8_t gui_widget_inc_scroll_y(gui_widget_obj* h, gui_dim delta);
gui_dim gui_widget_get_scroll_x(gui_widget_obj* h);
gui_dim gui_widget_get_scroll_y(gui_widget_obj* h);

// ---- Visibility and opacity ---------------------------------------------------------------------
uint8_t gui_widget_hide(gui_widget_obj* h);                         // moves focus out, deactivates; 1
uint8_t gui_widget_show(gui_widget_obj* h);                         // 1
uint8_t gui_widget_hide_children(gui_widget_obj* h);                // hides every child; kind with children
uint8_t gui_widget_is_hidden(gui_widget_obj* h);                    // 1 when h or an ancestor is hidden or has alpha 0
uint8_t gui_widget_set_alpha(gui_widget_obj* h, uint8_t alpha);     // 1 when the value changed
uint8_t gui_widget_get_alpha(gui_widget_obj* h);
uint8_t gui_widget_set_see_through(gui_widget_obj* h, uint8_t see_through);  // GUI_WF_SEE_THROUGH; no invalidation

// ---- Invalidation -------------------------------------------------------------------------------
// Marks widgets for the next redraw pass and grows the dirty area; never draws or allocates.
uint8_t gui_widget_invalidate(gui_widget_obj* h);                   // 0 with GUI_WF_NO_INVALIDATE
uint8_t gui_widget_invalidate_with_parent(gui_widget_obj* h);       // h and the parent (area changed); 1
uint8_t gui_widget_suppress_invalidate(gui_widget_obj* h, uint8_t suppress,
                                       uint8_t invalidate_now);     // result of the invalidation made, else 0

// ---- Text ---------------------------------------------------------------------------------------
// Application-owned text is shown through translation; a widget-owned buffer is not.
// Every change sends GUI_CMD_TEXT_CHANGED to the widget.
uint8_t gui_widget_set_text(gui_widget_obj* h, const char* text);   // copy into the buffer, or keep the pointer
const char* gui_widget_get_text(gui_widget_obj* h);                 // buffer, translated text, or null
const char* gui_widget_copy_text(gui_widget_obj* h, char* dst, uint32_t len);  // dst holds len + 1 bytes
uint32_t gui_widget_alloc_text_buffer(gui_widget_obj* h, uint32_t max_len);   // buffer size, 0 out of memory
uint8_t gui_widget_free_text_buffer(gui_widget_obj* h);             // 1 when an owned buffer was freed
uint8_t gui_widget_has_drawable_text(gui_widget_obj* h);            // text, font and at least one character
uint8_t gui_widget_text_key_input(gui_widget_obj* h, const char* key);  // 1 when the key edited the text

// ---- Font, colours, user data, callback ---------------------------------------------------------
uint8_t gui_widget_set_font(gui_widget_obj* h, const gui_font* font);    // invalidates with parent on change
const gui_font* gui_widget_get_font(gui_widget_obj* h);
uint8_t gui_widget_set_default_font(const gui_font* font);              // font of widgets created later
uint8_t gui_widget_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // own table; no invalidation
gui_color gui_widget_get_color(gui_widget_obj* h, uint8_t index);       // own, else kind's, else 0xFF000000
uint8_t gui_widget_set_user_data(gui_widget_obj* h, void* data);
void* gui_widget_get_user_data(gui_widget_obj* h);
uint8_t gui_widget_set_callback(gui_widget_obj* h, gui_widget_callback cb);  // null: kind's handler only

// ---- Focus --------------------------------------------------------------------------------------
// Every widget from the focused widget up to (not including) the desktop carries
// GUI_WF_FOCUSED; the active widget captures the current touch.
uint8_t gui_widget_set_focus(gui_widget_obj* h);                    // move the focus chain to h; 1
