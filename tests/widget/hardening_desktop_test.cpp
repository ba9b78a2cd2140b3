// The desktop is the window gui_init created, wherever it sorts among the root widgets: no other
// root widget takes its place, it is never removed, and the window handler never treats its top
// padding as a title bar.
#include "gui_core.h"
#include "hardening_fixture.h"

namespace {

// Ways in which another root widget came first in the root list, or the desktop was handled
// like a child window.
enum class route {
    plain_root_widget,          // a root widget that cannot hold children sorts below the desktop
    root_window_lowered,        // a parentless window given a z-index below the desktop's
    tap_on_desktop,             // the tap raises the desktop past a parentless window
    desktop_brought_to_front,   // gui_widget_bring_to_front(desktop) past a parentless window
    keyboard_lowered,           // the on-screen keyboard given a z-index below the desktop's
    close_area_of_padded_desktop,     // a tap where a child window's close button would be
    minimise_area_of_padded_desktop,  // ... its minimise button
    double_tap_on_padded_desktop,     // a double tap on what would be a title bar
    second_desktop_create,      // gui_desktop_create called again
};

struct desktop_case {
    const char* name;
    route r;
};

const desktop_case desktop_cases[] = {
    {"plain_root_widget", route::plain_root_widget},
    {"root_window_lowered", route::root_window_lowered},
    {"tap_on_desktop", route::tap_on_desktop},
    {"desktop_brought_to_front", route::desktop_brought_to_front},
    {"keyboard_lowered", route::keyboard_lowered},
    {"close_area_of_padded_desktop", route::close_area_of_padded_desktop},
    {"minimise_area_of_padded_desktop", route::minimise_area_of_padded_desktop},
    {"double_tap_on_padded_desktop", route::double_tap_on_padded_desktop},
    {"second_desktop_create", route::second_desktop_create},
};

void PrintTo(const desktop_case& c, std::ostream* os) { *os << c.name; }

class desktop_route : public hardening_test, public testing::WithParamInterface<desktop_case> {
protected:
    gui_widget_obj* root_window() {
        return gui_window_create(10, 100, 100, 200, 150, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    }
    bool desktop_first() const { return gui_core.root.first == &desktop->list; }
};

TEST_P(desktop_route, leaves_the_desktop_in_place) {
    switch (GetParam().r) {
        case route::plain_root_widget:
            plain(10, 0, 0, 50, 50, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
            ASSERT_FALSE(desktop_first());
            break;
        case route::root_window_lowered:
            gui_widget_set_zindex(root_window(), -1);
            ASSERT_FALSE(desktop_first());
            break;
        case route::tap_on_desktop:
            root_window();
            tap(600, 400);
            ASSERT_FALSE(desktop_first());
            break;
        case route::desktop_brought_to_front:
            root_window();
            gui_widget_bring_to_front(desktop, 0);
            ASSERT_FALSE(desktop_first());
            break;
        case route::keyboard_lowered:
            gui_widget_set_zindex(gui_keyboard_create(), -1);
            ASSERT_FALSE(desktop_first());
            // Showing the keyboard hides the desktop, and hiding it shows the desktop again.
            ASSERT_EQ(gui_keyboard_show(nullptr), 1);
            EXPECT_TRUE(desktop->flags & GUI_WF_HIDDEN);
            ASSERT_EQ(gui_keyboard_hide(), 1);
            EXPECT_FALSE(desktop->flags & GUI_WF_HIDDEN);
            break;
        case route::close_area_of_padded_desktop:
            gui_widget_set_padding_top(desktop, 30);
            root_window();
            tap(790, 5);
            break;
        case route::minimise_area_of_padded_desktop:
            gui_widget_set_padding_top(desktop, 30);
            root_window();
            tap(735, 5);
            break;
        case route::double_tap_on_padded_desktop:
            gui_widget_set_padding_top(desktop, 30);
            root_window();
            tap(400, 5);
            tap(400, 5);
            break;
        case route::second_desktop_create: {
            gui_widget_obj* other = gui_desktop_create(9, nullptr);
            ASSERT_NE(other, nullptr);
            EXPECT_EQ(gui_widget_get_parent(other), desktop);
            break;
        }
    }
    EXPECT_EQ(gui_desktop_get(), desktop);
    pass();
    ASSERT_TRUE(in_tree(desktop)) << "the desktop was deleted";
    EXPECT_FALSE(desktop->flags & GUI_WF_HIDDEN);
    EXPECT_FALSE(gui_widget_is_expanded(desktop));

    gui_widget_obj* handle = desktop;
    EXPECT_EQ(gui_widget_remove(&handle), 0);
    EXPECT_EQ(handle, desktop);
    pass();
    EXPECT_TRUE(in_tree(desktop));
    EXPECT_EQ(gui_desktop_get(), desktop);

    // Windows asked to go on the desktop go there, and their removal gives their memory back.
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* w = gui_window_create(50, 10, 10, 100, 100, nullptr, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    EXPECT_EQ(gui_widget_get_parent(w), desktop);
    gui_widget_obj* wh = w;
    ASSERT_EQ(gui_widget_remove(&wh), 1);
    pass();
    EXPECT_EQ(gui_mem_get_free(), before);
}

INSTANTIATE_TEST_SUITE_P(hardening, desktop_route, testing::ValuesIn(desktop_cases),
                         [](const testing::TestParamInfo<desktop_case>& i) { return std::string(i.param.name); });

// Only the desktop skips the drag: a parentless window is dragged by its title bar like any other.
TEST_F(hardening_test, a_parentless_window_is_dragged_by_its_title_bar) {
    gui_widget_obj* w = gui_window_create(10, 100, 100, 200, 150, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_EQ(gui_widget_get_parent(w), nullptr);
    drag(110, 110, 50, 20);
    EXPECT_EQ(gui_widget_get_relative_x(w), 150);
    EXPECT_EQ(gui_widget_get_relative_y(w), 120);
}

}  // namespace
