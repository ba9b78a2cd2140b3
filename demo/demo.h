// The demonstration application: a scrolling main menu on the left of the desktop with one button
// per widget kind; each button opens (or re-opens) a window on the right that shows that kind in
// several variants.
//
// demo_shell.cpp holds the menu, its table and the procedure that opens a page; demo_pages.cpp
// holds the fifteen page builders. The program's entry (main.cpp) starts the library and calls
// demo_build_shell once.
//
// Locking: every function here takes `protect` like gui_core_lock: 1 from an application thread,
// 0 from code that already runs on "gui_thread" (callbacks, timers).
#pragma once

#include "gui.h"

// ---- Pages ----------------------------------------------------------------------------------------
// A builder fills a freshly created, still empty page window with its widgets: it takes the
// lock with gui_core_lock(protect) and returns gui_core_unlock(protect).
using demo_builder = uint8_t (*)(gui_widget_obj* window, uint8_t protect);

// What a menu button carries as its user data: which window to open and how to fill it.
struct demo_page {
    gui_id window_id;
    const char* title;
    demo_builder builder;  // may be null: the window stays empty
};

// One row of the menu table.
struct demo_menu_row {
    gui_id button_id;
    const char* title;
    gui_id window_id;  // always button_id + DEMO_WINDOW_ID_OFFSET
    demo_page page;
};

inline constexpr gui_id DEMO_WINDOW_ID_OFFSET = 0x100;
inline constexpr int DEMO_MENU_ROWS = 15;

// The menu in display order, then an all-zero row that ends it.
extern const demo_menu_row demo_menu[DEMO_MENU_ROWS + 1];

// ---- Shell ----------------------------------------------------------------------------------------
uint8_t demo_build_shell(void);                                  // default font, keyboard, menu; 0 out of memory
uint8_t demo_open_page(const demo_page* page, uint8_t protect);  // replaces an open one; 0 out of memory
uint8_t demo_menu_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                           gui_cmd_result* result);  // menu buttons: CLICK opens their page
uint8_t demo_page_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param,
                           gui_cmd_result* result);  // page windows: the container's behaviour

// ---- Page builders (demo_pages.cpp) -----------------------------------------------------------------
uint8_t demo_page_window(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_buttons(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_edittext(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_graph(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_progbar(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_led(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_list_container(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_textview(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_slider(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_listbox(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_listview(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_debugbox(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_dropdown(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_checkbox(gui_widget_obj* window, uint8_t protect);
uint8_t demo_page_radio(gui_widget_obj* window, uint8_t protect);

// Ids the pages give widgets and data that other code looks up.
inline constexpr gui_id DEMO_GRAPH_ID = 0x10301;     // the graph of the graph page
inline constexpr uint32_t DEMO_GRAPH_SERIES_ID = 0;  // its data series (gui_graph_find_data), freed with it
