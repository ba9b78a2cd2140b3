// The public API of the library. An application includes only this header.
//
// Modules, in the order an application meets them:
//   gui_start.h      start-up, core lock, the pass of "gui_thread"
//   gui_widget.h     widgets: creation, removal, geometry, attributes, focus
//   gui_window.h     windows and the desktop
//   gui_<kind>.h     one header per widget kind (button, checkbox, radio, slider, progbar, led,
//                    image, edittext, keyboard, textview, listbox, listview, dropdown, graph,
//                    debugbox, container, list_container, dialog), listed at the end
//   gui_draw.h       drawing primitives (for widget handlers)
//   gui_panel_format.h panel pixel formats: RGB565, RGB888, RGB666 for a driver's flush
//   gui_text.h       text rendering (gui_font.h: font records and glyph lookup)
//   gui_fonts.h      the built-in fonts (fonts/)
//   gui_input.h      touch and key input queues
//   gui_timer.h      software timers
//   gui_translate.h  text translation
//   gui_mem.h        the library's heap
//   gui_linkedlist.h intrusive lists
//   gui_string.h     UTF-8 and string helpers
//   gui_lcd.h        the display and its driver contract
//   gui_sys.h        the OS layer contract
//
// Writing a widget kind of your own: gui_widget_kind.h (and gui_widget_cmd.h, the commands).
// Writing a port: gui_port.h (the driver table, the OS layer, the input entry points).
// These three header sets are what the library installs; its internal headers are not.
#pragma once

#include "gui_buffer.h"
#include "gui_debug.h"
#include "gui_display.h"
#include "gui_draw.h"
#include "gui_font.h"
#include "gui_fonts.h"
#include "gui_input.h"
#include "gui_lcd.h"
#include "gui_linkedlist.h"
#include "gui_mem.h"
#include "gui_panel_format.h"
#include "gui_start.h"
#include "gui_string.h"
#include "gui_sys.h"
#include "gui_text.h"
#include "gui_timer.h"
#include "gui_touch.h"
#include "gui_translate.h"
#include "gui_types.h"
#include "gui_widget.h"
#include "gui_window.h"

// Widget kinds.
#include "gui_button.h"
#include "gui_checkbox.h"
#include "gui_container.h"
#include "gui_debugbox.h"
#include "gui_dialog.h"
#include "gui_dropdown.h"
#include "gui_edittext.h"
#include "gui_graph.h"
#include "gui_image.h"
#include "gui_keyboard.h"
#include "gui_led.h"
#include "gui_list_container.h"
#include "gui_listbox.h"
#include "gui_listview.h"
#include "gui_progbar.h"
#include "gui_radio.h"
#include "gui_slider.h"
#include "gui_textview.h"
