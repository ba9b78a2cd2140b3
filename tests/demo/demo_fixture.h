// Fixture of the demonstration's suites: the library on the harness with the headless display,
// the shell built as the simulator builds it, and helpers to reach the menu and the pages by touch.
// Any parameter-check message the demonstration causes fails the test (kind_test's guard).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "demo.h"
#include "gui_core.h"
#include "kind_fixture.h"

class demo_test : public kind_test {
protected:
    // Resolved geometry of the shell on the 800 x 480 display (percent positions truncate, sizes round).
    static constexpr gui_dim MENU_X = 8, MENU_Y = 4, MENU_W = 224, MENU_H = 470;  // 1 %, 1 %, 28 %, 98 %
    static constexpr gui_dim MENU_PADDING = 5;
    static constexpr gui_dim BUTTON_PITCH = 46, BUTTON_H = 39;                      // 10 % and 8.5 % of 460
    static constexpr gui_dim PAGE_X = 248, PAGE_Y = 4, PAGE_W = 544, PAGE_H = 470;  // 31 %, 1 %, 68 %, 98 %
    static constexpr gui_color SHELL_GREY = 0xFF404040;                             // menu and pages

    void SetUp() override {
        kind_test::SetUp();
        ASSERT_EQ(demo_build_shell(), 1);
        settle_screen();
        menu = first_child_of_kind(desktop, "LIST_CONTAINER");
        ASSERT_NE(menu, nullptr);
    }

    // Passes until nothing is left to draw, then one more so both layers hold the same frame.
    void settle_screen() {
        for (int i = 0; i < 50 && (gui_core.flags & (GUI_CORE_FLAG_REDRAW | GUI_CORE_FLAG_REMOVE)); i++) pass();
        pass();
    }

    // Runs timers: ms of manual time in 10 ms steps, a pass after each.
    void run_for(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            advance(10);
            pass();
        }
        settle_screen();
    }

    // The menu button of a row, and a tap on its visible middle (the menu must show it).
    gui_widget_obj* menu_button(int row) const {
        return gui_widget_find_child_by_id(demo_menu[row].button_id, menu, 0);
    }
    void tap_menu(int row) {
        gui_widget_obj* b = menu_button(row);
        ASSERT_NE(b, nullptr);
        ASSERT_GE(b->abs_y, MENU_Y + MENU_PADDING) << "row " << row << " is scrolled out of view";
        ASSERT_LE(b->abs_y + b->abs_height, MENU_Y + MENU_H - MENU_PADDING)
            << "row " << row << " is scrolled out of view";
        tap(static_cast<int16_t>(b->abs_x + b->abs_width / 2), static_cast<int16_t>(b->abs_y + b->abs_height / 2));
        settle_screen();
    }

    // Opens a page as an application thread would, and lets it draw.
    gui_widget_obj* open_page(int row) {
        EXPECT_EQ(demo_open_page(&demo_menu[row].page, 1), 1);
        settle_screen();
        return page_window(row);
    }

    // The open window of a row's page: the desktop child with its id that is not being removed.
    gui_widget_obj* page_window(int row) const {
        for (auto* w : gui_list_items<gui_widget_obj>(&desktop->children)) {
            if (w->id == demo_menu[row].window_id && !(w->flags & GUI_WF_REMOVE_PENDING)) return w;
        }
        return nullptr;
    }
    int windows_with_id(gui_id id) const {
        int n = 0;
        for (auto* w : gui_list_items<gui_widget_obj>(&desktop->children)) n += w->id == id;
        return n;
    }

    static std::vector<gui_widget_obj*> children_of(gui_widget_obj* parent) {
        std::vector<gui_widget_obj*> v;
        for (auto* w : gui_list_items<gui_widget_obj>(&parent->children)) v.push_back(w);
        return v;
    }
    static gui_widget_obj* first_child_of_kind(gui_widget_obj* parent, const char* kind) {
        for (auto* w : gui_list_items<gui_widget_obj>(&parent->children)) {
            if (std::string(w->type->name) == kind) return w;
        }
        return nullptr;
    }
    static std::string text_of(gui_widget_obj* w) {
        const char* t = gui_widget_get_text(w);
        return t != nullptr ? t : "";
    }

    // With GUI_DEMO_PNG_DIR=<dir> set, the shown frame as <dir>/<name>.png (docs/ are made so).
    void save_png_if_asked(const char* name) const {
        if (const char* dir = std::getenv("GUI_DEMO_PNG_DIR")) {
            const std::string path = std::string(dir) + "/" + name + ".png";
            EXPECT_TRUE(write_png(path.c_str())) << path;
        }
    }

    // Heap bytes in use.
    static uint32_t heap_used() { return GUI_HEADLESS_HEAP_SIZE - gui_mem_get_free(); }

    gui_widget_obj* menu = nullptr;
};
