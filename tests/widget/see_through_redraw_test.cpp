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

}  // namespace
