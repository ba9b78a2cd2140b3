// Geometry: percent rounding, padding, scrolling and expansion resolved to absolute coordinates,
// visible rectangles clipped by the ancestors, and what moves and resizes repaint.
#include "gui_core.h"
#include "widget_fixture.h"

namespace {

// A root container, so that coordinates do not depend on the desktop's own geometry.
gui_widget_obj* root_container(gui_id id, float x, float y, float w, float h) {
    // The flag is needed: with a null parent alone, creation would fall back to the active window.
    return gui_widget_create(&probe_quiet_parent_type, id, x, y, w, h, nullptr, nullptr, GUI_WIDGET_CREATE_NO_PARENT);
}

// Both the position and the width are expected in each row, so a setter that disturbed the other
// value would fail too. The x rows keep the width of 10, and the width rows keep x at 0.
struct percent_case {
    const char* name;
    uint8_t (*apply)(gui_widget_obj*, float);
    float value;
    gui_dim relative_x, width;
};

class percent_test : public widget_test, public testing::WithParamInterface<percent_case> {};

TEST_P(percent_test, percent_values_resolve_against_the_parents_inner_area_with_their_own_rounding) {
    const auto c = GetParam();
    gui_widget_obj* parent = root_container(1, 0, 0, 200, 100);
    gui_widget_set_padding_left_right(parent, 2);  // inner width 196
    gui_widget_obj* w = make(2, 0, 0, 10, 10, parent);

    c.apply(w, c.value);

    EXPECT_EQ(gui_widget_get_relative_x(w), c.relative_x);
    EXPECT_EQ(gui_widget_get_width(w), c.width);
}

// All rows use the inner width of 196. For x_33_5, 33.5 * 196 = 6566, plus 0.5 and divided by 100
// gives 65.665, cut to 65. The width for the same percentage is 65.66, rounded to 66. For
// x_negative, (-1960 + 0.5) / 100 = -19.595 is cut toward zero to -19.
INSTANTIATE_TEST_SUITE_P(
    rounding, percent_test,
    testing::Values(percent_case{"x_50", gui_widget_set_x_percent, 50.0f, 98, 10},
                    // positions add 0.5 before dividing by 100, so they do not round up
                    percent_case{"x_33_5", gui_widget_set_x_percent, 33.5f, 65, 10},
                    percent_case{"width_50", gui_widget_set_width_percent, 50.0f, 0, 98},
                    percent_case{"width_33_3", gui_widget_set_width_percent, 33.3f, 0, 65},
                    percent_case{"width_33_5", gui_widget_set_width_percent, 33.5f, 0, 66},
                    percent_case{"width_over_100", gui_widget_set_width_percent, 150.0f, 0, 294},
                    percent_case{"x_negative", gui_widget_set_x_percent, -10.0f, -19, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(widget_test, a_child_resolves_through_the_parents_position_padding_and_scroll) {
    gui_widget_obj* window = root_container(1, 100, 50, 300, 200);
    gui_widget_set_padding_left(window, 2);
    gui_widget_set_padding_top(window, 30);
    gui_widget_set_scroll_x(window, 5);
    gui_widget_set_scroll_y(window, 7);
    gui_widget_obj* child = make(2, 10, 20, 40, 40, window);
    // Created directly because root_container() would place it at the root, while this one has to
    // nest inside the window.
    gui_widget_obj* inner = gui_widget_create(&probe_quiet_parent_type, 3, 60, 60, 100, 100, window, nullptr, 0);
    gui_widget_set_padding(inner, 3);
    gui_widget_obj* grandchild = make(4, 1, 1, 5, 5, inner);

    EXPECT_EQ(child->abs_x, 107);  // 100 + 2 - 5 + 10
    EXPECT_EQ(child->abs_y, 93);   // 50 + 30 - 7 + 20
    EXPECT_EQ(grandchild->abs_x, 100 + 2 - 5 + 60 + 3 + 1);
    // The inner origin is 100 + 2 = 102 and the child stands at 107, so the result is 5, not the
    // requested 10.
    EXPECT_EQ(gui_widget_get_relative_x(child), 5);  // measured from the inner origin, scroll included

    // Moving or scrolling the window carries the whole subtree along.
    gui_widget_set_x(window, 150);
    EXPECT_EQ(child->abs_x, 157);
    EXPECT_EQ(grandchild->abs_x, 150 + 2 - 5 + 60 + 3 + 1);
    // The scroll goes from 5 to 0, which shifts the child right by 5, from 157 to 162. The return
    // value reports a change: adding 0, or setting the value already held, returns 0.
    EXPECT_EQ(gui_widget_inc_scroll_x(window, -5), 1);
    EXPECT_EQ(child->abs_x, 162);
    EXPECT_EQ(gui_widget_inc_scroll_x(window, 0), 0);
    EXPECT_EQ(gui_widget_set_scroll_x(window, 0), 0);
    EXPECT_EQ(gui_widget_get_scroll_x(window), 0);
}

TEST_F(widget_test, an_expanded_child_covers_the_inner_area_and_collapsing_restores_its_request) {
    gui_widget_obj* window = root_container(1, 100, 40, 300, 200);
    gui_widget_set_padding(window, 2);
    gui_widget_obj* child = make(2, 10, 10, 50, 60, window);

    // The expanded size is the window's less the padding on both sides: 300 - 4 = 296 and 200 - 4
    // = 196. The child's own position and size requests are kept aside, not overwritten.
    EXPECT_EQ(gui_widget_set_expanded(child, 1), 1);
    EXPECT_EQ(gui_widget_is_expanded(child), 1);
    EXPECT_EQ(child->abs_x, 102);
    EXPECT_EQ(child->abs_y, 42);
    EXPECT_EQ(child->abs_width, 296);
    EXPECT_EQ(child->abs_height, 196);

    gui_widget_toggle_expanded(child);
    EXPECT_EQ(gui_widget_is_expanded(child), 0);
    // 100 + 2 + 10, the position from the original request.
    EXPECT_EQ(child->abs_x, 112);
    EXPECT_EQ(child->abs_width, 50);
    EXPECT_EQ(child->abs_height, 60);
}

struct clip_case {
    const char* name;
    float x, y, w, h;
    gui_dim vx1, vy1, vx2, vy2;
    // When set, only emptiness is checked and the four coordinates of the row are ignored.
    bool empty;
};

class clip_test : public widget_test, public testing::WithParamInterface<clip_case> {};

TEST_P(clip_test, the_visible_rectangle_is_clipped_by_every_ancestors_inner_area) {
    const auto c = GetParam();
    // Outer inner area: 105..395 x 55..245; the inner container clips further to 115..215 x 65..165.
    gui_widget_obj* outer = root_container(1, 100, 50, 300, 200);
    gui_widget_set_padding(outer, 5);
    gui_widget_obj* inner = gui_widget_create(&probe_quiet_parent_type, 2, 10, 10, 100, 100, outer, nullptr, 0);
    gui_widget_obj* w = make(3, c.x, c.y, c.w, c.h, inner);

    if (c.empty) {
        // An empty rectangle may have collapsed on either axis, and its exact coordinates are left
        // open.
        EXPECT_TRUE(w->visible_x2 <= w->visible_x1 || w->visible_y2 <= w->visible_y1);
    } else {
        EXPECT_EQ(w->visible_x1, c.vx1);
        EXPECT_EQ(w->visible_y1, c.vy1);
        EXPECT_EQ(w->visible_x2, c.vx2);
        EXPECT_EQ(w->visible_y2, c.vy2);
    }
}

// In partly_outside the widget spans 205..235 x 60..90, and the inner container cuts it to
// 205..215 x 65..90. In far_away_and_huge the far edge would lie near 60115, beyond the 16-bit
// range, and must not wrap round into the visible area.
INSTANTIATE_TEST_SUITE_P(
    clipping, clip_test,
    testing::Values(clip_case{"inside", 10, 10, 20, 20, 125, 75, 145, 95, false},
                    clip_case{"partly_outside", 90, -5, 30, 30, 205, 65, 215, 90, false},
                    clip_case{"wholly_outside", 200, 10, 20, 20, 0, 0, 0, 0, true},
                    clip_case{"far_away_and_huge", 30000, 30000, 30000, 30000, 0, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(widget_test, a_root_widget_is_clipped_by_the_display) {
    // It sticks out at the right and at the top: 30 of its 40 columns lie beyond the display, and
    // the rows from -5 to 0 are cut, leaving 0..35.
    gui_widget_obj* w = root_container(1, gui_core.lcd.width - 10, -5, 40, 40);
    EXPECT_EQ(w->visible_x1, gui_core.lcd.width - 10);
    EXPECT_EQ(w->visible_x2, gui_core.lcd.width);
    EXPECT_EQ(w->visible_y1, 0);
    EXPECT_EQ(w->visible_y2, 35);
}

TEST_F(widget_test, padding_re_resolves_the_subtree_and_invalidates_nothing) {
    gui_widget_obj* window = root_container(1, 0, 0, 200, 200);
    gui_widget_obj* child = make(2, 10, 10, 50, 50, window);
    // A percent width makes the child depend on the parent's inner width, so the padding must
    // change its size as well as its position: 50% of 200 is 100 before, 50% of 180 is 90 after.
    gui_widget_set_width_percent(child, 50);
    settle();

    gui_widget_set_padding(window, 10);

    EXPECT_EQ(child->abs_x, 20);
    EXPECT_EQ(child->abs_width, 90);
    EXPECT_EQ(gui_widget_get_inner_width(window), 180);
    EXPECT_EQ(gui_widget_get_padding_top(window), 10);
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
}

TEST_F(widget_test, setting_the_same_geometry_again_invalidates_nothing) {
    gui_widget_obj* w = make(1, 10, 10, 50, 50, desktop);
    settle();
    // The position and size setters return 1 even when nothing changes, unlike the scroll setters.
    // The return value therefore says nothing about a repaint.
    EXPECT_EQ(gui_widget_set_position(w, 10, 10), 1);
    EXPECT_EQ(gui_widget_set_size(w, 50, 50), 1);
    EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);

    // Same numbers in another unit are a change.
    EXPECT_EQ(gui_widget_set_position_percent(w, 10, 10), 1);
    EXPECT_TRUE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
    // Starts at 0 so that the 1 expected below must come from the getter.
    uint8_t pct = 0;
    EXPECT_EQ(gui_widget_get_y_value(w, &pct), 10.0f);
    EXPECT_EQ(pct, 1);
}

TEST_F(widget_test, moving_a_suppressed_widget_still_repaints_both_areas_and_keeps_it_suppressed) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 20, 20, window);
    gui_widget_suppress_invalidate(w, 1, 0);
    settle();

    gui_widget_set_position(w, 100, 120);

    EXPECT_TRUE(marked(w));
    // The parent is marked as well, since it has to repaint the spot the widget has left.
    EXPECT_TRUE(marked(window));
    // The dirty area is one rectangle enclosing both places: the old 10..30 x 10..30 and the new
    // 100..120 x 120..140 give 10..120 x 10..140.
    EXPECT_EQ(gui_core.dirty_x1, 10);
    EXPECT_EQ(gui_core.dirty_y1, 10);
    EXPECT_EQ(gui_core.dirty_x2, 120);
    EXPECT_EQ(gui_core.dirty_y2, 140);
    EXPECT_TRUE(w->flags & GUI_WF_NO_INVALIDATE);
}

TEST_F(widget_test, shrinking_repaints_the_old_area_and_growing_also_the_new_one) {
    gui_widget_obj* window = root_container(1, 0, 0, 400, 400);
    gui_widget_obj* w = make(2, 10, 10, 50, 50, window);
    settle();

    gui_widget_set_size(w, 20, 20);
    EXPECT_TRUE(marked(window));
    // The old right edge, 10 + 50. The new size alone would have reached only 30, leaving the
    // uncovered strip unpainted.
    EXPECT_EQ(gui_core.dirty_x2, 60);
    EXPECT_EQ(gui_core.dirty_y2, 60);

    settle();
    // Starts from the 20 x 20 left by the step above, so the dirty area must reach the new edges
    // at 10 + 80 and 10 + 30.
    gui_widget_set_size(w, 80, 30);
    EXPECT_TRUE(marked(w));
    EXPECT_EQ(gui_core.dirty_x1, 10);
    EXPECT_EQ(gui_core.dirty_x2, 90);
    EXPECT_EQ(gui_core.dirty_y2, 40);
}

// The percent setters resolve against the inner area, so setting and reading do not mirror each
// other in a padded parent. With this window, 50% would resolve to 90 of the inner 180 and read
// back as 90 / 200 = 45%.
TEST_F(widget_test, size_percent_getters_divide_by_the_parents_full_size) {
    gui_widget_obj* window = root_container(1, 0, 0, 200, 100);
    gui_widget_set_padding(window, 10);
    gui_widget_obj* w = make(2, 0, 0, 50, 25, window);
    // 50 of 200 is 25%; measured against the inner width of 180 it would be about 27.8%.
    EXPECT_FLOAT_EQ(gui_widget_get_width_percent(w), 25.0f);
    EXPECT_FLOAT_EQ(gui_widget_get_height_percent(w), 25.0f);
    // A root widget has no parent to measure against, so the display's width takes that place.
    EXPECT_FLOAT_EQ(gui_widget_get_width_percent(window), 200.0f * 100.0f / gui_core.lcd.width);

    // A parent without width reports no share rather than infinity.
    gui_widget_set_width(window, 0);
    EXPECT_EQ(gui_widget_get_width_percent(w), 0.0f);
}

TEST_F(widget_test, absolute_getters_and_value_getters_accept_a_null_handle) {
    // An arbitrary non-zero start value, so the final check proves that the getter writes the unit
    // flag even for a null handle.
    uint8_t pct = 7;
    std::string out = captured_stdout([&] {
        EXPECT_EQ(gui_widget_get_absolute_x(nullptr), 0);
        EXPECT_EQ(gui_widget_get_absolute_y(nullptr), 0);
        EXPECT_EQ(gui_widget_get_width_value(nullptr, &pct), 0.0f);
    });
    // A null handle is an accepted input here, so no parameter check message may be printed.
    EXPECT_EQ(out, "");
    EXPECT_EQ(pct, 0);
}

}  // namespace
