// A widget that leaves the screen, hidden or deleted, takes its picture with it: what lies
// beneath is repainted, as after a move, also while the widget's own invalidation is suppressed
// (created with GUI_WIDGET_CREATE_NO_INVALIDATE and never released) and also for a root widget,
// which has no parent to repaint (the desktop beneath a root window is its sibling).
#include <tuple>

#include "gui_button.h"
#include "gui_core.h"
#include "gui_window.h"
#include "kind_fixture.h"

namespace {

// Ways a widget leaves the screen, and widgets that have nobody else to repaint what they cover.
struct leave_case {
    const char* name;
    void (*leave)(gui_widget_obj* w);
};
struct widget_case {
    const char* name;
    gui_widget_obj* (*make)(gui_widget_obj* desktop);
};

void PrintTo(const leave_case& c, std::ostream* os) {
    *os << c.name;
}
void PrintTo(const widget_case& c, std::ostream* os) {
    *os << c.name;
}

const leave_case leaves[] = {
    {"hidden", [](gui_widget_obj* w) { EXPECT_EQ(gui_widget_hide(w), 1); }},
    {"removed",
     [](gui_widget_obj* w) {
         gui_widget_obj* v = w;
         EXPECT_EQ(gui_widget_remove(&v), 1);
     }},
};
const widget_case widgets[] = {
    // Created with its invalidation suppressed and never released.
    {"suppressed_button",
     [](gui_widget_obj* desktop) {
         return gui_button_create(1, 0, 0, 11, 300, desktop, nullptr, GUI_WIDGET_CREATE_NO_INVALIDATE);
     }},
    // A root window: no parent, the desktop lies beneath it as a sibling.
    {"root_window",
     [](gui_widget_obj*) {
         gui_widget_obj* w = gui_window_create(1, 0, 0, 11, 300, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
         if (w != nullptr) gui_window_set_color(w, GUI_WINDOW_COLOR_BG, 0xFF2060A0);  // unlike the desktop
         return w;
     }},
};

class widget_leave_screen_test : public kind_test,
                                 public testing::WithParamInterface<std::tuple<widget_case, leave_case>> {};

TEST_P(widget_leave_screen_test, what_lies_beneath_shows_again) {
    const auto& [widget, leave] = GetParam();
    gui_widget_obj* w = widget.make(desktop);
    ASSERT_NE(w, nullptr);
    passes(2);  // drawn by the invalidation of its creation, into both layers
    ASSERT_NE(pixel_of_shown(0, 100), DESKTOP);
    ASSERT_NE(pixel_of_shown(5, 100), DESKTOP);

    leave.leave(w);
    passes(2);
    for (gui_dim x : {0, 5, 10}) EXPECT_EQ(pixel_of_shown(x, 100), DESKTOP) << "column " << x;
    EXPECT_EQ(pixel_of_shown(0, 299), DESKTOP);
}

INSTANTIATE_TEST_SUITE_P(ways, widget_leave_screen_test,
                         testing::Combine(testing::ValuesIn(widgets), testing::ValuesIn(leaves)), [](const auto& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// Collapsing an expanded widget uncovers the rest of the parent, suppressed or not.
TEST_F(kind_test, a_suppressed_widget_collapsed_from_expanded_uncovers_its_parent) {
    gui_widget_obj* b = create(gui_button_create, 20, 20, 50, 30, nullptr, 1, GUI_WIDGET_CREATE_NO_INVALIDATE);
    ASSERT_NE(b, nullptr);
    gui_widget_suppress_invalidate(b, 0, 0);
    gui_widget_set_expanded(b, 1);
    passes(2);
    ASSERT_NE(pixel_of_shown(400, 300), DESKTOP);  // the button's face over the whole desktop
    gui_widget_suppress_invalidate(b, 1, 0);
    gui_widget_set_expanded(b, 0);
    passes(2);
    EXPECT_EQ(pixel_of_shown(400, 300), DESKTOP);
    EXPECT_EQ(pixel_of_shown(5, 5), DESKTOP);
}

// A translucent root window that changes is blended again over a freshly drawn desktop, not over
// its own previous picture.
TEST_F(kind_test, a_translucent_root_window_is_blended_over_a_fresh_desktop) {
    gui_widget_obj* w = gui_window_create(1, 100, 100, 200, 100, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(w, nullptr);
    gui_window_set_color(w, GUI_WINDOW_COLOR_BG, 0xFF2060A0);
    gui_widget_set_alpha(w, 128);
    passes(2);
    const gui_color once = pixel_of_shown(150, 150);
    ASSERT_NE(once, DESKTOP);
    for (int i = 0; i < 3; i++) {
        gui_widget_invalidate(w);
        passes(2);
    }
    EXPECT_EQ(pixel_of_shown(150, 150), once);
}

// The suppression itself stays: a hidden widget shown again is still not repainted by its own
// requests until the application lifts it.
TEST_F(kind_test, hiding_keeps_a_widgets_suppression) {
    gui_widget_obj* b = create(gui_button_create, 20, 20, 50, 30, nullptr, 1, GUI_WIDGET_CREATE_NO_INVALIDATE);
    pass();
    gui_widget_hide(b);
    EXPECT_TRUE(b->flags & GUI_WF_NO_INVALIDATE);
    gui_widget_show(b);
    settle();
    EXPECT_EQ(gui_widget_invalidate(b), 0);
}

// With the desktop hidden (as while the keyboard shows) nothing opaque lies beneath a translucent
// root window: it is blended over black, the same picture however often it is redrawn, not over
// what the layer held before (its own previous picture, which would darken or brighten each time).
TEST_F(kind_test, a_translucent_root_over_nothing_is_blended_over_black_every_time) {
    gui_widget_obj* w = gui_window_create(1, 100, 100, 200, 100, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(w, nullptr);
    gui_window_set_color(w, GUI_WINDOW_COLOR_BG, 0xFFFFFFFF);
    gui_widget_set_alpha(w, 128);
    gui_widget_hide(desktop);
    passes(2);
    const gui_color first = pixel_of_shown(150, 160);
    EXPECT_EQ(pixel_of_shown(10, 10), 0xFF000000u) << "no widget there";
    EXPECT_EQ(first & 0xFFu, 0x80u) << "white at 128 over black";
    for (int i = 0; i < 4; i++) {
        gui_widget_invalidate(w);
        passes(1);
        EXPECT_EQ(pixel_of_shown(150, 160), first) << "redraw " << i;
    }
}

// The clearing is followed by a redraw of every root widget in the cleared area: a root window that
// was not invalidated itself keeps its picture when something else changes beside it.
TEST_F(kind_test, a_root_window_between_changes_over_nothing_keeps_its_picture) {
    gui_widget_obj* between = gui_window_create(1, 150, 150, 100, 100, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    gui_widget_obj* x = gui_window_create(2, 0, 0, 50, 50, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    gui_widget_obj* y = gui_window_create(3, 400, 400, 50, 50, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(between, nullptr);
    gui_window_set_color(between, GUI_WINDOW_COLOR_BG, 0xFF2060A0);
    gui_widget_hide(desktop);
    passes(2);
    ASSERT_EQ(pixel_of_shown(200, 210), 0xFF2060A0u);
    gui_widget_invalidate(x);  // the dirty area is the box around both, over the one between
    gui_widget_invalidate(y);
    passes(2);
    EXPECT_EQ(pixel_of_shown(200, 210), 0xFF2060A0u) << "the root window between was cleared away";
}

// TAB raises the widget it focuses among its siblings: the desktop brought back over a root window
// hides the window's picture, which must not stay on the screen (found by the widget fuzz target).
TEST_F(kind_test, the_desktop_raised_by_tab_over_a_root_window_hides_it) {
    gui_widget_set_focus(desktop);
    gui_widget_obj* top = gui_window_create(1, 65, 83, 83, 83, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(top, nullptr);
    gui_widget_set_zindex(top, 1000);  // stays above the desktop
    gui_widget_obj* w = gui_window_create(2, 0, -124, 132, 154, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(w, nullptr);
    passes(2);
    ASSERT_NE(pixel_of_shown(0, 0), DESKTOP) << "the window's border";
    key(GUI_KEY_TAB);  // to the window
    key(GUI_KEY_TAB);  // to the one on top
    key(GUI_KEY_TAB);  // back to the desktop, raised over the window
    passes(2);
    ASSERT_EQ(gui_core.focused_widget, desktop);
    ASSERT_EQ(gui_core.root.first, &w->list) << "the window now lies beneath the desktop";
    EXPECT_EQ(pixel_of_shown(0, 0), DESKTOP);
}

}  // namespace

// The black goes only where no root widget paints: a pass whose dirty area reaches an uncovered
// part of the screen also draws again the roots it blackened. Here a small root window beside a
// large one and a button of the large one change in the same pass; the large window itself did
// not change (it is the topmost root, so its button's change marks nothing else), yet the black
// reaches its background between the two.
TEST_F(kind_test, with_the_desktop_hidden_a_change_beside_a_root_window_leaves_its_picture) {
    gui_widget_obj* small = gui_window_create(1, 0, 0, 40, 40, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    gui_widget_obj* large = gui_window_create(2, 100, 100, 400, 300, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    gui_window_set_color(large, GUI_WINDOW_COLOR_BG, 0xFF2060A0);
    gui_widget_obj* button = gui_button_create(3, 200, 150, 60, 30, large, nullptr, 0);
    ASSERT_NE(button, nullptr);
    gui_widget_hide(desktop);
    passes(2);
    const gui_color background = pixel_of_shown(150, 180);  // the large window's, left of the button
    ASSERT_EQ(background, 0xFF2060A0u);

    gui_widget_invalidate(small);
    gui_widget_invalidate(button);
    passes(2);
    EXPECT_EQ(pixel_of_shown(150, 180), background) << "the large window's background";
    EXPECT_EQ(pixel_of_shown(60, 60), 0xFF000000u) << "no widget there";
}

// Expanded into a scrolled parent, a widget may leave its own rectangle altogether (the parent's
// inner area is shifted by the scroll), and collapsing may bring it back beside the expanded
// area: each way, the area it leaves shows the parent again.
TEST_F(kind_test, expanding_in_a_scrolled_parent_repaints_the_area_left) {
    constexpr gui_color BG = 0xFF2060A0;
    gui_widget_obj* w = create(gui_window_create, 0, 0, 400, 300);
    ASSERT_NE(w, nullptr);
    gui_window_set_color(w, GUI_WINDOW_COLOR_BG, BG);
    ASSERT_EQ(gui_widget_set_scroll_x(w, 350), 1);
    // At x 400 of the window's children, 50 on the display; expanded, the window's inner area
    // shifted 350 left: it ends at about x 50.
    gui_widget_obj* b = create(gui_button_create, 400, 40, 80, 40, w);
    ASSERT_NE(b, nullptr);
    passes(2);
    ASSERT_NE(pixel_of_shown(100, 90), BG);  // the button

    gui_widget_set_expanded(b, 1);
    passes(2);
    EXPECT_EQ(pixel_of_shown(100, 90), BG) << "the button's picture stayed where it was";

    gui_widget_set_expanded(b, 0);
    passes(2);
    EXPECT_NE(pixel_of_shown(100, 90), BG);
    EXPECT_EQ(pixel_of_shown(20, 150), BG) << "the expanded button's picture stayed";
}
