// Redraws that depend on what lies beneath a widget that does not paint its whole rectangle, and
// invalidations made by a handler while it draws.
#include "kind_fixture.h"

namespace {

constexpr gui_color CHILD = 0xFF00FF00;

// A list container without background (see-through, paints nothing) holding one opaque child.
class see_through_redraw_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        list = create(gui_list_container_create, 100, 100, 200, 100);
        child = probe_create(2, 10, 10, 50, 50, list);
        probe_scripts[2].color = CHILD;
        passes(2);
        ASSERT_EQ(pixel(120, 120), CHILD);
    }
    gui_widget_obj *list = nullptr, *child = nullptr;
};

// A translucent widget marked because it lies over a changed sibling is drawn over all of the
// dirty area it meets, which other changes may have grown beyond that sibling (here one further
// right, or an empty one whose rectangle still reaches that far). What lies beneath it there must be
// drawn again first, or it is blended over its own picture of the pass before.
TEST_F(kind_test, a_translucent_widget_over_a_changed_sibling_is_blended_over_a_fresh_picture) {
    constexpr gui_color RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
    struct {
        const char* name;
        float x, y, w, h;  // the other changed widget
    } others[] = {{"a_widget_further_right", 300, 100, 50, 50}, {"an_empty_widget", 148, 737, 57, 5}};
    for (const auto& o : others) {
        SCOPED_TRACE(o.name);
        gui_widget_obj* under = probe_create(2, 100, 100, 50, 50, desktop);
        gui_widget_obj* other = probe_create(3, o.x, o.y, o.w, o.h, desktop);
        gui_widget_obj* over = probe_create(4, 100, 100, 100, 50, desktop);
        probe_scripts[2].color = RED;
        probe_scripts[3].color = GREEN;
        probe_scripts[4].color = BLUE;
        gui_widget_set_alpha(over, 128);
        passes(2);
        const gui_color beside = pixel(175, 120), at = pixel(120, 120);
        ASSERT_NE(beside, DESKTOP);
        gui_widget_invalidate(under);
        gui_widget_invalidate(other);
        passes(2);
        EXPECT_EQ(pixel(175, 120), beside) << "over the desktop, beside the changed widget";
        EXPECT_EQ(pixel(120, 120), at) << "over the changed widget";
        gui_widget_remove(&under);
        gui_widget_remove(&other);
        gui_widget_remove(&over);
        passes(2);
    }
}

TEST_F(see_through_redraw_test, removing_a_child_of_a_see_through_parent_repaints_what_lies_beneath) {
    gui_widget_remove(&child);
    passes(2);
    EXPECT_EQ(pixel(120, 120), DESKTOP);
    EXPECT_EQ(pixel(159, 159), DESKTOP);
}

TEST_F(see_through_redraw_test, hiding_or_moving_a_child_of_a_see_through_parent_leaves_no_trace) {
    gui_widget_hide(child);
    passes(2);
    EXPECT_EQ(pixel(120, 120), DESKTOP);
    gui_widget_show(child);
    pass();
    EXPECT_EQ(pixel(120, 120), CHILD);
    gui_widget_set_position(child, 100, 10);
    passes(2);
    EXPECT_EQ(pixel(120, 120), DESKTOP);
    EXPECT_EQ(pixel(210, 120), CHILD);
}

TEST_F(see_through_redraw_test, a_scroll_pulled_back_while_drawing_is_shown_by_the_next_pass) {
    // Two children: scrolled to the end, then the lower one goes; the list pulls its scroll back
    // while it draws, and the next pass shows the first child at its unscrolled place.
    gui_widget_obj* low = probe_create(3, 10, 150, 50, 50, list);
    probe_scripts[3].color = CHILD;
    gui_widget_set_scroll_y(list, 100);
    passes(2);
    ASSERT_EQ(pixel(120, 120), DESKTOP);  // the first child is scrolled out of view
    ASSERT_EQ(pixel(120, 160), CHILD);    // the second one at 150 - 100
    gui_widget_remove(&low);
    passes(3);
    EXPECT_EQ(gui_widget_get_scroll_y(list), 0);
    EXPECT_EQ(pixel(120, 120), CHILD);
    EXPECT_EQ(pixel(120, 165), DESKTOP);
}

// A list container scrolled past its range pulls the scroll back while it draws, which marks it
// and what lies beneath it for the next pass. A root widget stacked above it, drawn later in the
// same pass, must be drawn again by that next pass too, or the repaint beneath covers it.
struct stack_case {
    const char* name;
    gui_widget_obj* (*make_list)(gui_widget_obj* desktop);
    gui_color beneath;  // what shows where the list paints nothing; 0: the desktop
};

void PrintTo(const stack_case& c, std::ostream* os) {
    *os << c.name;
}

constexpr gui_color LIST_BG = 0xFF2060A0;

const stack_case stacks[] = {
    {"root_list",
     [](gui_widget_obj*) {
         return gui_list_container_create(1, 100, 100, 200, 100, nullptr, probe_record, GUI_WIDGET_CREATE_NO_PARENT);
     },
     0},
    {"list_on_the_desktop",
     [](gui_widget_obj* desktop) { return gui_list_container_create(1, 100, 100, 200, 100, desktop, probe_record, 0); },
     0},
    {"list_with_a_background_on_the_desktop",
     [](gui_widget_obj* desktop) {
         gui_widget_obj* l = gui_list_container_create(1, 100, 100, 200, 100, desktop, probe_record, 0);
         gui_list_container_set_color(l, GUI_LIST_CONTAINER_COLOR_BG, LIST_BG);
         return l;
     },
     LIST_BG},
    {"list_in_a_window",
     [](gui_widget_obj* desktop) {
         gui_widget_obj* w = gui_window_create(3, 0, 0, 400, 300, desktop, probe_record, 0);
         gui_window_set_color(w, GUI_WINDOW_COLOR_BG, LIST_BG);
         return gui_list_container_create(1, 100, 100, 200, 100, w, probe_record, 0);
     },
     LIST_BG},
};

class scroll_pulled_back_under_test : public kind_test, public testing::WithParamInterface<stack_case> {};

TEST_P(scroll_pulled_back_under_test, the_root_widget_above_stays_on_the_screen) {
    gui_widget_obj* list = GetParam().make_list(desktop);
    ASSERT_NE(list, nullptr);
    gui_widget_obj* top =
        gui_widget_create(&probe_parent_type, 2, 150, 120, 100, 50, nullptr, probe_record, GUI_WIDGET_CREATE_NO_PARENT);
    ASSERT_NE(top, nullptr);
    probe_scripts[2].color = CHILD;
    passes(2);
    const gui_dim x = list->abs_x + 60, y = list->abs_y + 30;  // inside both
    ASSERT_EQ(pixel(x, y), CHILD);

    gui_widget_set_scroll_x(list, 50);  // nothing to scroll: pulled back to 0 when drawn
    passes(3);
    EXPECT_EQ(gui_widget_get_scroll_x(list), 0);
    EXPECT_EQ(pixel(x, y), CHILD);
    EXPECT_EQ(pixel(249, 169), CHILD);
    EXPECT_EQ(pixel(list->abs_x + 5, list->abs_y + 5), GetParam().beneath != 0 ? GetParam().beneath : DESKTOP);
}

INSTANTIATE_TEST_SUITE_P(stacks, scroll_pulled_back_under_test, testing::ValuesIn(stacks),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
