// Dialogs: an ordinary widget, made by a kind's create function (usually a window or container),
// put on top of the desktop's other windows, where it blocks every touch to what lies beneath it
// until it is dismissed with a status. The widget receives GUI_CMD_DIALOG_DISMISSED with that
// status and is removed in the next pass.
//
// An application thread may instead open a dialog and wait for its status
// (gui_dialog_create_blocking): it waits without the core lock, so it must not hold the lock when
// it calls, and "gui_thread" must never call it. A dialog whose widget goes away without a
// dismissal (a window's close button, gui_widget_remove) ends with GUI_DIALOG_STATUS_NONE.
#pragma once

#include "gui_sys.h"
#include "gui_widget_types.h"

// The common signature of the kinds' create functions: gui_window_create, gui_container_create, ...
using gui_dialog_create_fn = gui_widget_obj* (*)(gui_id id, float x, float y, float width, float height,
                                                 gui_widget_obj* parent, gui_widget_callback cb, uint16_t flags);

// Status of a blocking dialog that could not be opened or ended without a dismissal.
inline constexpr int32_t GUI_DIALOG_STATUS_NONE = -1;

// One open dialog, in the module's list while it is open (library heap).
struct gui_dialog_entry {
    gui_list_entry list;     // membership in the list of open dialogs
    gui_id id;               // the widget's id at creation: with the pointer, tells it from a successor
    gui_widget_obj* widget;  // the dialog widget
    int32_t status;          // given at the dismissal
    gui_sys_sem sem;         // the waiting thread blocks on it (blocking dialogs only)
    uint8_t blocking;        // 1 when a thread waits for the end; that thread frees the entry
    uint8_t ended;           // 1 once dismissed or gone, status final
};

// All three run with the core lock held, except gui_dialog_create_blocking, which takes it itself.
gui_widget_obj* gui_dialog_create(gui_id id, float x, float y, float width, float height, gui_dialog_create_fn create_fn,
                                  gui_widget_callback cb, uint16_t flags);  // a desktop child on top; null when creation fails
int32_t gui_dialog_create_blocking(gui_id id, gui_dim x, gui_dim y, gui_dim width, gui_dim height,
                                   gui_dialog_create_fn create_fn, gui_widget_callback cb,
                                   uint16_t flags);                         // waits; the status, or GUI_DIALOG_STATUS_NONE
uint8_t gui_dialog_dismiss(gui_widget_obj* h, int32_t status);              // DIALOG_DISMISSED, wake the waiter, remove; 0
