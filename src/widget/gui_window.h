// Windows and the desktop.
//
// The desktop is a window without decoration that covers the display; gui_init creates it, and
// it stays the desktop, never removed, wherever it sorts among the root widgets. Child windows have a title bar with minimise, maximise/restore
// and close buttons, are dragged by the title bar and moved one pixel by the arrow keys. A
// window that is created becomes the active window: the default parent of widgets created next.
#pragma once

#include "gui_widget_types.h"

// ---- Colour indexes (gui_window_set_color) ------------------------------------------------------
inline constexpr uint8_t GUI_WINDOW_COLOR_BG = 0;           // background, default 0xFFC6C6C6
inline constexpr uint8_t GUI_WINDOW_COLOR_TEXT = 1;         // title text, default 0xFF000000
inline constexpr uint8_t GUI_WINDOW_COLOR_TITLE_FOCUS = 2;  // title bar while focused, default 0xFF5590B7
inline constexpr uint8_t GUI_WINDOW_COLOR_TITLE_BG = 3;     // title bar otherwise, default 0xFF5590B7

// ---- Widget flag of a window -------------------------------------------------------------------
inline constexpr uint32_t GUI_WF_CHILD_WINDOW = GUI_WF_KIND_BIT_0;  // window with title bar and buttons

// ---- Windows ------------------------------------------------------------------------------------
// A child window has GUI_WF_CHILD_WINDOW and padding 30 (the title bar) on top, 2 elsewhere.
gui_widget_obj* gui_window_create(gui_id id, float x, float y, float width, float height,
                                  gui_widget_obj* parent, gui_widget_callback cb,
                                  uint16_t flags);                       // null when creation fails
uint8_t gui_window_activate(gui_widget_obj* h);                          // active window, raised, focus and touch cleared; 1
uint8_t gui_window_set_color(gui_widget_obj* h, uint8_t index, gui_color color);  // 1 when stored
uint8_t gui_window_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                            gui_cmd_result* result);                     // the kind's handler

// ---- Desktop (gui_desktop_get is in gui_widget.h) ------------------------------------------------------
gui_widget_obj* gui_desktop_create(gui_id id, gui_widget_callback cb);   // full-screen; the first one is the desktop
