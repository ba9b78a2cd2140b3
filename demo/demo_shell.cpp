// The demonstration's shell: the menu table, the menu on the left of the desktop and the
// procedure that opens a page window on the right.
//
// Every widget is created with GUI_WIDGET_CREATE_NO_INVALIDATE and released with
// gui_widget_suppress_invalidate(w, 0, 1) once it is set up, so each one is drawn once, finished,
// instead of after every setter.
#include "demo.h"

namespace {

constexpr demo_menu_row row(gui_id button_id, const char* title, demo_builder builder) {
    return {button_id, title, button_id + DEMO_WINDOW_ID_OFFSET, {button_id + DEMO_WINDOW_ID_OFFSET, title, builder}};
}

constexpr gui_color MENU_BACKGROUND = 0xFF404040;
constexpr gui_color PAGE_BACKGROUND = 0xFF404040;

}  // namespace

const demo_menu_row demo_menu[DEMO_MENU_ROWS + 1] = {
    row(0x10107, "Window", demo_page_window),
    row(0x10101, "Buttons", demo_page_buttons),
    row(0x10102, "Edit text", demo_page_edittext),
    row(0x10103, "Graph", demo_page_graph),
    row(0x10104, "Progress bar", demo_page_progbar),
    row(0x10105, "Led", demo_page_led),
    row(0x10106, "ListContainer", demo_page_list_container),
    row(0x10108, "Text view", demo_page_textview),
    row(0x1010B, "Slider", demo_page_slider),
    row(0x10109, "Listbox", demo_page_listbox),
    row(0x1010A, "Listview", demo_page_listview),
    row(0x1010F, "Debugbox", demo_page_debugbox),
    row(0x1010C, "Dropdown", demo_page_dropdown),
    row(0x1010E, "Checkbox", demo_page_checkbox),
    row(0x1010D, "Radiobox", demo_page_radio),
    {},
};

// The menu: a vertically scrolling list container over the left 28 % of the desktop, one button
// per row, each 8.5 % of the menu high and 10 % apart, so the last ones are reached by dragging.
uint8_t demo_build_shell(void) {
    gui_core_lock(1);
    gui_widget_set_default_font(&gui_font_arial_bold_18);  // every widget created from here on
    gui_keyboard_create();                                 // hidden until an edit text asks for it

    gui_widget_obj* menu =
        gui_list_container_create(0, 0, 0, 10, 10, gui_desktop_get(), nullptr, GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (menu == nullptr) {
        gui_core_unlock(1);
        return 0;
    }
    gui_widget_set_position_percent(menu, 1, 1);
    gui_widget_set_size_percent(menu, 28, 98);
    gui_list_container_set_color(menu, GUI_LIST_CONTAINER_COLOR_BG, MENU_BACKGROUND);
    gui_list_container_set_mode(menu, GUI_LIST_CONTAINER_MODE_VERTICAL);
    gui_widget_set_padding(menu, 5);
    gui_widget_suppress_invalidate(menu, 0, 1);

    uint8_t ok = 1;
    for (int i = 0; demo_menu[i].button_id != 0; i++) {
        const demo_menu_row& r = demo_menu[i];
        gui_widget_obj* b =
            gui_button_create(r.button_id, 0, 0, 0, 0, menu, demo_menu_callback, GUI_WIDGET_CREATE_NO_INVALIDATE);
        if (b == nullptr) {
            ok = 0;
            break;
        }
        gui_widget_set_position_percent(b, 0, 10.0f * static_cast<float>(i));
        gui_widget_set_size_percent(b, 100, 8.5f);
        gui_widget_set_text(b, r.title);
        gui_widget_set_user_data(b, const_cast<demo_page*>(&r.page));
        gui_widget_suppress_invalidate(b, 0, 1);
    }
    gui_core_unlock(1);
    return ok;
}

uint8_t demo_menu_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    uint8_t handled = gui_widget_call_type_handler(h, cmd, param, result);
    if (cmd == GUI_CMD_CLICK) {
        const auto* page = static_cast<const demo_page*>(gui_widget_get_user_data(h));
        if (page != nullptr) demo_open_page(page, 0);  // on "gui_thread": the lock is held
    }
    return handled;
}

uint8_t demo_page_callback(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    return gui_widget_call_type_handler(h, cmd, param, result);
}

namespace {

// The page's window among the desktop's children, skipping one already on its way out: two
// clicks handled in one pass must not leave an older window behind the newest one.
gui_widget_obj* find_open_page(gui_widget_obj* desktop, gui_id id) {
    for (auto* w : gui_list_items<gui_widget_obj>(&desktop->children)) {
        if (w->id == id && !(w->flags & GUI_WF_REMOVE_PENDING)) return w;
    }
    return nullptr;
}

}  // namespace

// A page window is a container over the right 68 % of the desktop. An open one of the same page
// is removed first; it goes at the start of the next pass, so the new one is built beside it.
uint8_t demo_open_page(const demo_page* page, uint8_t protect) {
    gui_widget_obj* desktop = gui_desktop_get();
    gui_core_lock(protect);
    if (desktop == nullptr || page == nullptr) {
        gui_core_unlock(protect);
        return 0;
    }

    if (gui_widget_obj* old = find_open_page(desktop, page->window_id)) gui_widget_remove(&old);

    const gui_dim w = gui_lcd_get_width(), h = gui_lcd_get_height();
    gui_widget_obj* window = gui_container_create(page->window_id, 50, 50, w - 100, h - 100, desktop,
                                                  demo_page_callback, GUI_WIDGET_CREATE_NO_INVALIDATE);
    if (window == nullptr) {
        gui_core_unlock(protect);
        return 0;
    }
    gui_container_set_color(window, GUI_CONTAINER_COLOR_BG, PAGE_BACKGROUND);
    gui_widget_set_size_percent(window, 68, 98);
    gui_widget_set_position_percent(window, 31, 1);
    gui_widget_suppress_invalidate(window, 0, 1);
    gui_widget_set_text(window, page->title);

    if (page->builder != nullptr) page->builder(window, 0);
    gui_widget_show(window);
    return gui_core_unlock(protect);
}
