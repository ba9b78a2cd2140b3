// The core engine's one global record, gui_core: display, flags, dirty area, clip, widget tree
// roots and focus, timers, touch and click state, translation, thread and message box. Internal:
// an application reaches the same state through the functions of gui_start.h, gui_lcd.h and
// gui_widget.h.
#pragma once

#include "gui_dirty.h"
#include "gui_display.h"
#include "gui_lcd.h"
#include "gui_linkedlist.h"
#include "gui_start.h"
#include "gui_sys.h"
#include "gui_touch.h"
#include "gui_translate.h"
#include "gui_widget_cmd.h"

inline constexpr uint32_t GUI_CORE_FLAG_REDRAW = 0x0001;  // some widget was invalidated since the last redraw
inline constexpr uint32_t GUI_CORE_FLAG_REMOVE = 0x2000;  // some widget is marked for deferred removal

inline constexpr int16_t GUI_DIRTY_EMPTY_LOW = 0x7FFF;    // dirty_x1 / dirty_y1 of an empty dirty area
inline constexpr int16_t GUI_DIRTY_EMPTY_HIGH = -32768;   // dirty_x2 / dirty_y2 of an empty dirty area

inline constexpr uint32_t GUI_CORE_MBOX_CAPACITY = gui_config_core_mbox_capacity;
inline constexpr uint32_t GUI_CORE_WAIT_IDLE_MS = 20;     // pass wait with no timer running
inline constexpr uint32_t GUI_CORE_WAIT_TIMER_MS = 1;     // pass wait while a timer runs

struct gui_core_obj {
    gui_lcd lcd;
    uint32_t flags;                           // GUI_CORE_FLAG_*
    gui_dim dirty_x1, dirty_y1, dirty_x2, dirty_y2;  // union of invalidated rectangles (x2, y2 exclusive)
    gui_dirty_list dirty_rects;               // band mode: the changed rectangles themselves
    gui_display display;                      // clip of the widget being drawn
    gui_widget_obj* active_window;            // default parent of new widgets
    gui_widget_obj* focused_widget;           // end of the focus chain
    gui_widget_obj* focused_widget_old;       // previously focused widget
    gui_widget_obj* key_grab;                 // takes the queued keys in place of the focused widget
    gui_list_root root;                       // root widgets, the desktop among them
    gui_widget_obj* desktop;                  // the window gui_init created; never removed, wherever it sorts
    const gui_font* default_font;             // font given to new widgets
    uint32_t timer_last_time;
    gui_list_root timers;
    gui_list_root fonts;                      // fonts known to the library
    gui_list_root glyph_cache;                // alpha maps for drivers with draw_char_alpha
    gui_cmd_param cmd_param;                  // parameter block of DRAW, DRAW_AFTER, TOUCH_START
    gui_cmd_result cmd_result;                // result block of the same
    gui_touch_data touch_old;                 // previous touch sample
    gui_touch_state touch;                    // current sample and derived coordinates
    int16_t click_state;                      // GUI_CLICK_*
    gui_widget_obj* active_widget;            // captures the current touch
    gui_widget_obj* active_old;               // active before the last release
    const gui_translate_language* lang_source;
    const gui_translate_language* lang_active;
    gui_sys_thread thread;
    gui_sys_mbox mbox;
    uint8_t initialized;                      // set once start-up reached the input set-up
};

extern gui_core_obj gui_core;
