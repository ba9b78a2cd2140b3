// List container: the scroll range taken from the children's extent, drag scrolling in its three
// modes with its limits, moves handed to the parent when they scroll nothing, the background
// and see-through rule, and children drawn at the scroll offset.
#include <cmath>

#include "gui_container.h"
#include "gui_core.h"
#include "gui_list_container.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color RED = 0xFFFF0000, GREEN = 0xFF00FF00, GREY = 0xFF404040;

class list_container_test : public kind_test {
protected:
    static gui_list_container* lc(gui_widget_obj* h) { return static_cast<gui_list_container*>(h); }

    // A list container of 200 x 200 at (X, Y) holding two children that reach 300 to the right and
    // 350 down, so it scrolls 0..100 in x and 0..150 in y; drawn once, so its limits are known.
    gui_widget_obj* scrolling(uint32_t mode) {
        gui_widget_obj* l = create(gui_list_container_create, X, Y, 200, 200);
        gui_list_container_set_mode(l, mode);
        probe_create(10, 0, 0, 300, 50, l);
        probe_create(11, 0, 300, 50, 50, l);
        pass();
        return l;
    }
    // Press on the container's own area (no child there), move by each step, release.
    void drag_steps(std::initializer_list<std::pair<int16_t, int16_t>> steps) {
        int16_t x = X + 150, y = Y + 150;
        press(x, y);
        pass();
        for (auto [dx, dy] : steps) {
            x = static_cast<int16_t>(x + dx);
            y = static_cast<int16_t>(y + dy);
            move(x, y);
            pass();
        }
        release();
        pass();
    }
    static constexpr gui_dim X = 100, Y = 100;
};

TEST_F(list_container_test, is_created_vertical_with_no_background_and_nothing_to_scroll) {
    gui_widget_obj* l = create(gui_list_container_create, 10, 10, 100, 100);
    ASSERT_NE(l, nullptr);
    EXPECT_STREQ(l->type->name, "LIST_CONTAINER");
    EXPECT_EQ(l->type->flags, 0x140000u);
    EXPECT_EQ(l->type->size, sizeof(gui_list_container));
    EXPECT_EQ(l->type->color_count, 1);
    EXPECT_EQ(gui_widget_get_color(l, GUI_LIST_CONTAINER_COLOR_BG), 0u);
    EXPECT_EQ(lc(l)->mode, GUI_LIST_CONTAINER_MODE_VERTICAL);
    EXPECT_EQ(lc(l)->max_scroll_x, 0);
    EXPECT_EQ(lc(l)->max_scroll_y, 0);
    EXPECT_FALSE(l->flags & GUI_WF_SEE_THROUGH);  // the kind is see-through, the widget flag is not set
}

// ---- Scroll range ---------------------------------------------------------------------------------

struct child_request {
    float x, y, w, h;
    uint32_t how = 0;  // HIDDEN, EXPANDED, X_PERCENT, Y_PERCENT below
};
constexpr uint32_t HIDDEN = 1, EXPANDED = 2, X_PERCENT = 4, Y_PERCENT = 8;

struct range_case {
    const char* what;
    gui_dim width, height;
    uint8_t padding_x, padding_y;  // left and right, top and bottom
    std::vector<child_request> children;
    gui_dim max_x, max_y;
};

TEST_F(list_container_test, the_scroll_range_is_how_far_the_children_reach_past_the_inner_area) {
    const range_case cases[] = {
        {"no children", 200, 200, 0, 0, {}, 0, 0},
        {"lowest edge at 350 in 200", 200, 200, 0, 0, {{0, 0, 100, 100}, {0, 300, 100, 50}, {0, 150, 100, 100}}, 0, 150},
        {"rightmost edge counts, not the last child", 200, 200, 0, 0, {{250, 0, 100, 10}, {0, 0, 220, 10}}, 150, 0},
        {"children that fit", 200, 200, 0, 0, {{0, 0, 200, 200}, {150, 150, 50, 50}}, 0, 0},
        {"padding narrows the inner area", 210, 220, 5, 10, {{0, 0, 250, 250}}, 50, 50},
        {"hidden children count", 200, 200, 0, 0, {{0, 400, 10, 10, HIDDEN}}, 0, 210},
        {"an expanded child covers the inner area, whatever its request", 200, 200, 0, 0,
         {{500, 500, 800, 800, EXPANDED}}, 0, 0},
        {"children left of or above the origin reach less far", 200, 200, 0, 0, {{-100, -50, 250, 300}}, 0, 50},
        {"50 percent of an inner width of 201 is 100", 201, 100, 0, 0, {{50, 0, 150, 10, X_PERCENT}}, 49, 0},
        {"percent of the inner height", 100, 300, 0, 0, {{0, 50, 10, 200, Y_PERCENT}}, 0, 50},
        // Extents past the 16-bit range are pinned instead of wrapping negative (which would
        // leave nothing to scroll). The child's own size is pinned where coordinates end, so
        // it reaches 32767, 32567 past the inner area.
        {"extent beyond 16 bits", 200, 200, 0, 0, {{30000, 30000, 30000, 30000}}, 32567, 32567},
        {"percent of an inner width of 0", 20, 100, 10, 0, {{50, 0, 30, 10, X_PERCENT}}, 30, 0},
        {"padding wider than the container leaves an empty inner area", 10, 10, 8, 0, {{0, 0, 6, 6}}, 6, 0},
    };
    for (const range_case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_widget_obj* l = create(gui_list_container_create, 0, 0, c.width, c.height);
        gui_widget_set_padding_left_right(l, c.padding_x);
        gui_widget_set_padding_top_bottom(l, c.padding_y);
        gui_id id = 10;
        for (const child_request& s : c.children) {
            gui_widget_obj* ch = probe_create(id++, 0, 0, s.w, s.h, l);
            gui_widget_set_position_value(ch, s.x, s.y);
            if (s.how & X_PERCENT) gui_widget_set_x_percent(ch, s.x);
            if (s.how & Y_PERCENT) gui_widget_set_y_percent(ch, s.y);
            if (s.how & EXPANDED) gui_widget_set_expanded(ch, 1);
            if (s.how & HIDDEN) gui_widget_hide(ch);
        }
        pass();
        EXPECT_EQ(lc(l)->max_scroll_x, c.max_x);
        EXPECT_EQ(lc(l)->max_scroll_y, c.max_y);
        gui_widget_remove(&l);
        pass();
    }
}

// Positions that no float-to-integer conversion can hold give a defined range.
TEST_F(list_container_test, positions_beyond_any_coordinate_give_a_pinned_range) {
    gui_widget_obj* l = create(gui_list_container_create, 0, 0, 20, 100);
    gui_widget_set_padding_left_right(l, 10);  // inner width 0
    gui_widget_obj* a = probe_create(10, 0, 0, 30, 10, l);
    // A request that is not a finite number is refused, so it never reaches the extent sums.
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_widget_set_x_percent(a, INFINITY), 0); }),
              (std::vector<std::string>{"src/widget/gui_widget"}));
    gui_widget_obj* b = probe_create(11, 0, 0, 10, 10, l);
    gui_widget_set_y_value(b, 1e30f);
    pass();
    EXPECT_EQ(lc(l)->max_scroll_x, 30);
    EXPECT_EQ(lc(l)->max_scroll_y, 32767);
}

TEST_F(list_container_test, a_scroll_position_past_the_range_is_pulled_back_when_drawn) {
    gui_widget_obj* l = scrolling(GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL);
    gui_widget_set_scroll_x(l, 500);
    gui_widget_set_scroll_y(l, 500);
    pass();
    EXPECT_EQ(gui_widget_get_scroll_x(l), 100);
    EXPECT_EQ(gui_widget_get_scroll_y(l), 150);
    gui_widget_set_scroll_y(l, -20);  // below 0 is left to the application
    pass();
    EXPECT_EQ(gui_widget_get_scroll_y(l), -20);
}

// The lowest child (bottom 350) goes while the list shows its end: the range shrinks to what the
// next child reaches (300) at the next draw, and the children are drawn at the new offset.
TEST_F(list_container_test, removing_the_lowest_child_pulls_the_scroll_back_at_the_next_draw) {
    gui_widget_obj* l = create(gui_list_container_create, X, Y, 200, 200);
    for (gui_id i = 0; i < 7; i++) {
        probe_create(10 + i, 0, 50 * i, 200, 50, l);
        probe_scripts[10 + i].color = i % 2 ? RED : GREEN;
    }
    pass();
    gui_widget_set_scroll_y(l, 150);
    pass();
    gui_widget_obj* lowest = gui_widget_find_by_id(16);
    gui_widget_remove(&lowest);
    EXPECT_EQ(gui_widget_get_scroll_y(l), 150);  // recomputed lazily
    pass();
    EXPECT_EQ(lc(l)->max_scroll_y, 100);
    EXPECT_EQ(gui_widget_get_scroll_y(l), 100);
    // Children 2 to 5 fill the list now: child 2 (green) at the top, child 5 (red) at the bottom.
    EXPECT_EQ(pixel(X + 10, Y), GREEN);
    EXPECT_EQ(pixel(X + 10, Y + 49), GREEN);
    EXPECT_EQ(pixel(X + 10, Y + 50), RED);
    EXPECT_EQ(pixel(X + 10, Y + 199), RED);
    EXPECT_EQ(pixel(X + 10, Y + 200), DESKTOP);
}

// A child that the list does not show still counts for the range. When it goes, or moves or
// shrinks, nothing is repainted for its sake (its area is empty), so the list takes its range
// again when told (CHILD_CHANGED) and repaints itself at the scroll pulled back.
TEST_F(list_container_test, a_change_of_a_child_it_does_not_show_pulls_the_scroll_back_and_repaints) {
    const struct {
        const char* name;
        void (*change)(gui_widget_obj* far);
    } changes[] = {
        {"removed", [](gui_widget_obj* far) { gui_widget_remove(&far); }},
        {"moved_up", [](gui_widget_obj* far) { gui_widget_set_position(far, 300, -100); }},
        {"made_shorter", [](gui_widget_obj* far) { gui_widget_set_size(far, 10, 10); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* l = create(gui_list_container_create, X, Y, 200, 200);
        gui_widget_obj* top = probe_create(10, 0, 0, 200, 50, l);
        probe_scripts[10].color = GREEN;
        // Right of the list's area: never shown, but it sets the range to 200.
        gui_widget_obj* far = probe_create(11, 300, 150, 10, 250, l);
        pass();
        gui_widget_set_scroll_y(l, 200);
        passes(2);
        ASSERT_EQ(gui_widget_get_scroll_y(l), 200);
        ASSERT_EQ(pixel(X + 10, Y + 10), DESKTOP);  // the top child is scrolled out of view

        c.change(far);
        passes(3);

        EXPECT_EQ(gui_widget_get_scroll_y(l), 0);
        EXPECT_EQ(pixel(X + 10, Y + 10), GREEN);
        gui_widget_remove(&top);
        gui_widget_remove(&l);
        passes(2);
    }
}

// ---- Drawing --------------------------------------------------------------------------------------

TEST_F(list_container_test, children_are_drawn_shifted_by_the_scroll_and_clipped_to_the_list) {
    gui_widget_obj* l = create(gui_list_container_create, X, Y, 200, 200);
    gui_list_container_set_mode(l, GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL);
    probe_create(10, 0, 0, 300, 50, l);
    probe_scripts[10].color = RED;
    probe_create(11, 0, 50, 300, 300, l);
    pass();
    gui_widget_set_scroll_y(l, 30);
    gui_widget_set_scroll_x(l, 5);
    pass();
    EXPECT_EQ(pixel(X, Y - 1), DESKTOP);       // the part scrolled out is not drawn above the list
    EXPECT_EQ(pixel(X, Y), RED);
    EXPECT_EQ(pixel(X, Y + 19), RED);          // 50 - 30
    EXPECT_EQ(pixel(X, Y + 20), GREEN);
    EXPECT_EQ(pixel(X + 199, Y + 199), GREEN);
    EXPECT_EQ(pixel(X + 200, Y + 100), DESKTOP);  // nor right of it
    EXPECT_EQ(gui_widget_find_by_id(10)->abs_x, X - 5);
}

TEST_F(list_container_test, a_background_colour_paints_the_area_and_clears_see_through_and_0_undoes_both) {
    gui_widget_obj* l = create(gui_list_container_create, X, Y, 50, 50);
    pass();
    EXPECT_EQ(pixel(X + 10, Y + 10), DESKTOP);

    EXPECT_EQ(gui_list_container_set_color(l, GUI_LIST_CONTAINER_COLOR_BG, GREY), 1);
    EXPECT_FALSE(l->flags & GUI_WF_SEE_THROUGH);
    gui_widget_invalidate(l);
    pass();
    EXPECT_EQ(pixel(X, Y), GREY);
    EXPECT_EQ(pixel(X + 49, Y + 49), GREY);
    EXPECT_EQ(pixel(X + 50, Y + 50), DESKTOP);

    EXPECT_EQ(gui_list_container_set_color(l, GUI_LIST_CONTAINER_COLOR_BG, 0), 1);
    EXPECT_TRUE(l->flags & GUI_WF_SEE_THROUGH);
    gui_widget_invalidate(l);
    pass();
    EXPECT_EQ(pixel(X + 10, Y + 10), DESKTOP);

    EXPECT_EQ(gui_list_container_set_color(l, 1, GREY), 0);  // no such colour: the flag stays
    EXPECT_TRUE(l->flags & GUI_WF_SEE_THROUGH);
}

// ---- Dragging -------------------------------------------------------------------------------------

struct drag_case {
    const char* what;
    uint32_t mode;
    std::initializer_list<std::pair<int16_t, int16_t>> steps;
    gui_dim scroll_x, scroll_y;
};

// The content follows the finger: moving up by 40 raises scroll_y by 40.
TEST_F(list_container_test, a_drag_scrolls_along_the_axes_of_the_mode_within_the_range) {
    const drag_case cases[] = {
        {"vertical", GUI_LIST_CONTAINER_MODE_VERTICAL, {{-30, -40}}, 0, 40},
        {"vertical ignores a horizontal drag", GUI_LIST_CONTAINER_MODE_VERTICAL, {{-40, 0}}, 0, 0},
        {"horizontal", GUI_LIST_CONTAINER_MODE_HORIZONTAL, {{-30, -40}}, 30, 0},
        {"both", GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL, {{-30, -40}}, 30, 40},
        {"another mode scrolls nothing", 3, {{-30, -40}}, 0, 0},
        {"stops at the end", GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL, {{-80, -100}, {-80, -100}}, 100, 150},
        {"back from the end", GUI_LIST_CONTAINER_MODE_VERTICAL, {{0, -100}, {0, -100}, {0, 30}}, 0, 120},
        {"stops at 0", GUI_LIST_CONTAINER_MODE_VERTICAL_HORIZONTAL, {{-20, -20}, {50, 60}}, 0, 0},
    };
    for (const drag_case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_widget_obj* l = scrolling(c.mode);
        drag_steps(c.steps);
        EXPECT_EQ(gui_widget_get_scroll_x(l), c.scroll_x);
        EXPECT_EQ(gui_widget_get_scroll_y(l), c.scroll_y);
        gui_widget_remove(&l);
        pass();
    }
}

TEST_F(list_container_test, a_touch_on_its_own_area_makes_it_the_active_and_focused_widget) {
    gui_widget_obj* l = scrolling(GUI_LIST_CONTAINER_MODE_VERTICAL);
    press(X + 150, Y + 150);
    pass();
    EXPECT_EQ(gui_core.active_widget, l);
    EXPECT_EQ(gui_core.focused_widget, l);
    move(X + 150, Y + 140);
    pass();
    EXPECT_TRUE(l->flags & GUI_WF_MOVE_HANDLED);
    release();
    pass();
    EXPECT_EQ(received(1, GUI_CMD_CLICK), 0);  // a scrolling drag is no click
}

// A move on a child that ignores moves climbs to the list, which scrolls and takes the touch over.
TEST_F(list_container_test, dragging_on_a_child_scrolls_the_list_which_takes_over_the_touch) {
    gui_widget_obj* l = scrolling(GUI_LIST_CONTAINER_MODE_VERTICAL);
    press(X + 20, Y + 20);  // on child 10
    pass();
    ASSERT_EQ(gui_core.active_widget, gui_widget_find_by_id(10));
    move(X + 20, Y + 10);
    pass();
    EXPECT_EQ(gui_widget_get_scroll_y(l), 10);
    EXPECT_EQ(gui_core.active_widget, l);
    EXPECT_EQ(received(10, GUI_CMD_ACTIVE_OUT), 1);
    EXPECT_EQ(gui_widget_find_by_id(10)->abs_y, Y - 10);
    release();
    pass();
    EXPECT_EQ(received(10, GUI_CMD_CLICK) + received(1, GUI_CMD_CLICK), 0);
}

// ---- Moves handed to the parent ---------------------------------------------------------------

// The parent is a probe that takes moves; what reaches it shows whether the list kept the move.
class list_hand_off_test : public list_container_test {
protected:
    void SetUp() override {
        list_container_test::SetUp();
        parent = probe_create(PARENT, 50, 50, 400, 400, desktop, true);
        probe_scripts[PARENT].take_moves = true;
    }
    gui_widget_obj* list_in_parent(float child_height) {
        gui_widget_obj* l = create(gui_list_container_create, 50, 50, 200, 200, parent);
        probe_create(10, 0, 0, 100, child_height, l);
        pass();
        return l;
    }
    static constexpr gui_id PARENT = 5;
    gui_widget_obj* parent = nullptr;
};

TEST_F(list_hand_off_test, when_every_child_fits_a_drag_goes_to_the_parent) {
    gui_widget_obj* l = list_in_parent(100);
    drag(X + 150, Y + 150, 0, -30);
    EXPECT_EQ(gui_widget_get_scroll_y(l), 0);
    EXPECT_EQ(received(1, GUI_CMD_TOUCH_MOVE), 1);
    EXPECT_EQ(received(PARENT, GUI_CMD_TOUCH_START), 1);
    EXPECT_EQ(received(PARENT, GUI_CMD_TOUCH_MOVE), 1);
    EXPECT_EQ(received(1, GUI_CMD_ACTIVE_OUT), 1);
    EXPECT_EQ(received(PARENT, GUI_CMD_ACTIVE_IN), 1);
}

TEST_F(list_hand_off_test, a_drag_that_scrolls_stays_with_the_list_and_one_past_the_end_goes_to_the_parent) {
    gui_widget_obj* l = list_in_parent(230);  // scrolls 0..30
    press(X + 150, Y + 150);
    pass();
    move(X + 150, Y + 130);
    pass();
    EXPECT_EQ(gui_widget_get_scroll_y(l), 20);
    EXPECT_EQ(received(PARENT, GUI_CMD_TOUCH_MOVE), 0);
    move(X + 150, Y + 100);  // reaches the end: the scroll still changed
    pass();
    EXPECT_EQ(gui_widget_get_scroll_y(l), 30);
    EXPECT_EQ(received(PARENT, GUI_CMD_TOUCH_MOVE), 0);
    move(X + 150, Y + 90);  // nothing left to scroll
    pass();
    EXPECT_EQ(gui_widget_get_scroll_y(l), 30);
    EXPECT_EQ(received(PARENT, GUI_CMD_TOUCH_MOVE), 1);
    EXPECT_EQ(gui_core.active_widget, parent);
}

// A horizontal list inside a vertical one: each drag scrolls the list whose axis it runs along.
TEST_F(list_container_test, nested_lists_each_take_the_drags_along_their_own_axis) {
    gui_widget_obj* outer = create(gui_list_container_create, X, Y, 200, 200);
    gui_widget_obj* inner = create(gui_list_container_create, 0, 0, 200, 100, outer, 2);
    gui_list_container_set_mode(inner, GUI_LIST_CONTAINER_MODE_HORIZONTAL);
    probe_create(10, 0, 0, 400, 50, inner);   // inner scrolls 0..200 in x
    probe_create(11, 0, 100, 50, 300, outer);  // outer scrolls 0..200 in y
    pass();

    drag(X + 100, Y + 80, 0, -40);  // on the inner list's own area
    EXPECT_EQ(gui_widget_get_scroll_x(inner), 0);
    EXPECT_EQ(gui_widget_get_scroll_y(outer), 40);

    drag(X + 100, Y + 30, -25, 0);  // the inner list now starts 40 higher
    EXPECT_EQ(gui_widget_get_scroll_x(inner), 25);
    EXPECT_EQ(gui_widget_get_scroll_y(outer), 40);
    EXPECT_EQ(received(1, GUI_CMD_TOUCH_MOVE), 1);  // only the first drag reached the outer list
}

// ---- Settings and checks ----------------------------------------------------------------------

TEST_F(list_container_test, set_mode_stores_the_mode_and_invalidates_the_list_only) {
    gui_widget_obj* l = create(gui_list_container_create, X, Y, 50, 50);
    pass();
    settle();
    EXPECT_EQ(gui_list_container_set_mode(l, GUI_LIST_CONTAINER_MODE_HORIZONTAL), 1);
    EXPECT_EQ(lc(l)->mode, GUI_LIST_CONTAINER_MODE_HORIZONTAL);
    EXPECT_TRUE(marked(l));
    uint32_t other = 2;
    gui_widget_set_param(l, 2, &other, 0, 0);  // unknown setting number: ignored
    EXPECT_EQ(lc(l)->mode, GUI_LIST_CONTAINER_MODE_HORIZONTAL);
    EXPECT_EQ(gui_widget_set_param(l, GUI_LIST_CONTAINER_PARAM_MODE, nullptr, 1, 0), 1);  // no value: ignored
    EXPECT_EQ(lc(l)->mode, GUI_LIST_CONTAINER_MODE_HORIZONTAL);
}

TEST_F(list_container_test, functions_of_the_kind_refuse_other_widgets) {
    gui_widget_obj* other = create(gui_container_create, 0, 0, 10, 10);
    gui_cmd_result result{};
    const auto checks = param_checks_of([&] {
        EXPECT_EQ(gui_list_container_set_color(other, 0, GREY), 0);
        EXPECT_EQ(gui_list_container_set_mode(other, 1), 0);
        EXPECT_EQ(gui_list_container_set_mode(nullptr, 1), 0);
        EXPECT_EQ(gui_list_container_callback(other, GUI_CMD_TOUCH_START, nullptr, &result), 0);
    });
    EXPECT_EQ(checks, (std::vector<std::string>(4, "src/widget/gui_list_container")));
    EXPECT_EQ(other->colors, nullptr);
    EXPECT_FALSE(other->flags & GUI_WF_SEE_THROUGH);
}

}  // namespace
