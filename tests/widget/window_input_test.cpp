// Window input: the title-bar buttons, dragging by the title bar, double click, arrow keys and
// touching the desktop or a window body.
#include "gui_core.h"
#include "probe_kind.h"
#include "gui_harness.h"

namespace {

// Drives one 300 x 200 window on the desktop with simulated touches and keys and checks its flags,
// position, focus and pixels afterwards. The harness's tap, press, move, drag and key supply the
// input, and pass runs the library so that deferred work is done before the checks. Callbacks are
// recorded in probe_log, which SetUp empties once the window has had its first pass, so a test
// sees only the messages that came after. The parameterised suites derive from the same fixture
// and run one body over a table of cases.
class window_input_test : public gui_harness_test {
protected:
    void SetUp() override {
        gui_harness_test::SetUp();
        probe_reset();
        w = gui_window_create(1, X, Y, 300, 200, nullptr, probe_record, GUI_WIDGET_CREATE_PARENT_DESKTOP);
        ASSERT_NE(w, nullptr);
        pass();
        probe_log.clear();
    }
    static constexpr int16_t X = 100, Y = 50;
    gui_widget_obj* w = nullptr;
};

enum class outcome { nothing, minimised, expanded, closed };

// rx and ry count from the window's top-left corner; the test adds X and Y to get display
// coordinates.
struct title_click {
    int16_t rx, ry;
    outcome result;
};

class title_button_test : public window_input_test, public ::testing::WithParamInterface<title_click> {};

// A 300-wide window: u = 26, minimise 223..247, maximise 249..273, close from 274.
TEST_P(title_button_test, a_click_on_the_title_bar_acts_by_its_column) {
    const title_click& c = GetParam();
    tap(static_cast<int16_t>(X + c.rx), static_cast<int16_t>(Y + c.ry));
    pass();  // runs the deferred removal
    // Looked up by id rather than through w, because a closed window is gone and w must not be
    // dereferenced then.
    gui_widget_obj* found = gui_widget_find_by_id(1);
    switch (c.result) {
        case outcome::nothing:
            ASSERT_EQ(found, w);
            EXPECT_FALSE(w->flags & (GUI_WF_HIDDEN | GUI_WF_EXPANDED));
            break;
        case outcome::minimised:
            ASSERT_EQ(found, w);
            EXPECT_TRUE(w->flags & GUI_WF_HIDDEN);
            EXPECT_FALSE(w->flags & GUI_WF_EXPANDED);
            break;
        case outcome::expanded:
            ASSERT_EQ(found, w);
            EXPECT_TRUE(w->flags & GUI_WF_EXPANDED);
            EXPECT_FALSE(w->flags & GUI_WF_HIDDEN);
            break;
        case outcome::closed:
            EXPECT_EQ(found, nullptr);
            break;
    }
}

// The cases sit on both sides of the column limits: 222 does nothing and 223 minimises, 247 still
// minimises, 248 lies between two buttons, 273 still expands and 274 closes. For the rows, 30
// still counts as the title bar and 31 does not.
INSTANTIATE_TEST_SUITE_P(columns, title_button_test,
                         ::testing::Values(title_click{150, 10, outcome::nothing}, title_click{222, 10, outcome::nothing},
                                           title_click{223, 10, outcome::minimised},
                                           title_click{247, 10, outcome::minimised},
                                           title_click{248, 10, outcome::nothing},
                                           title_click{249, 10, outcome::expanded},
                                           title_click{273, 10, outcome::expanded},
                                           title_click{274, 10, outcome::closed}, title_click{299, 29, outcome::closed},
                                           title_click{280, 30, outcome::closed},
                                           title_click{280, 31, outcome::nothing}));

TEST_F(window_input_test, a_minimised_window_comes_back_with_show) {
    tap(X + 230, Y + 10);
    ASSERT_TRUE(w->flags & GUI_WF_HIDDEN);
    gui_widget_show(w);
    pass();
    EXPECT_EQ(pixel(X + 150, Y + 100), 0xFFC6C6C6u);
}

TEST_F(window_input_test, the_maximise_button_toggles_between_own_geometry_and_the_parent_area) {
    tap(X + 260, Y + 10);
    ASSERT_TRUE(w->flags & GUI_WF_EXPANDED);
    EXPECT_EQ(w->abs_x, 0);
    EXPECT_EQ(w->abs_width, 800);
    // Moves the clock on, so that the next tap stands alone and is not paired with the first one
    // as a double click.
    advance(1000);
    pass();
    // With the window 800 wide the button starts at 800 - 2 - 52 = 746, so this taps column 756.
    tap(800 - 2 - 2 * 26 + 10, 10);  // the same button, now at the right edge of the display
    EXPECT_FALSE(w->flags & GUI_WF_EXPANDED);
    EXPECT_EQ(w->abs_x, X);
    EXPECT_EQ(w->abs_width, 300);
}

TEST_F(window_input_test, dragging_the_title_bar_moves_the_window_by_the_finger_motion) {
    drag(X + 50, Y + 10, 15, 7);
    EXPECT_EQ(w->abs_x, X + 15);
    EXPECT_EQ(w->abs_y, Y + 7);
    EXPECT_TRUE(probe_filtered({GUI_CMD_CLICK}).empty());
    pass();
    EXPECT_EQ(pixel(X + 15, Y + 7), 0xFF000000u);   // the frame at its new place
    EXPECT_EQ(pixel(X + 5, Y + 100), 0xFFC6C6C6u);  // desktop where the left edge was
}

TEST_F(window_input_test, a_drag_in_several_moves_follows_each_step) {
    press(X + 50, Y + 10);
    pass();
    move(X + 60, Y + 10);
    move(X + 70, Y + 20);
    pass();
    move(X + 40, Y + 30);
    // The release follows the last move with no pass between, so that step has to count too. The
    // window ends up displaced by last point minus first: 40 - 50 = -10 across and 30 - 10 = 20
    // down.
    release();
    pass();
    EXPECT_EQ(w->abs_x, X - 10);
    EXPECT_EQ(w->abs_y, Y + 20);
}

struct no_drag_case {
    int16_t rx, ry, dx, dy;
    const char* where;
};

class no_drag_test : public window_input_test, public ::testing::WithParamInterface<no_drag_case> {};

TEST_P(no_drag_test, a_touch_outside_the_draggable_title_does_not_move_the_window) {
    const no_drag_case& c = GetParam();
    drag(static_cast<int16_t>(X + c.rx), static_cast<int16_t>(Y + c.ry), c.dx, c.dy);
    EXPECT_EQ(w->abs_x, X) << GetParam().where;
    EXPECT_EQ(w->abs_y, Y) << GetParam().where;
}

// Row 30 starts no drag, although a click on row 30 still works the buttons. Column 270 belongs to
// the maximise button, so a drag from there leaves the window in place.
INSTANTIATE_TEST_SUITE_P(places, no_drag_test,
                         ::testing::Values(no_drag_case{50, 30, 10, 10, "first row below the title bar"},
                                           no_drag_case{50, 100, 10, 10, "body"},
                                           no_drag_case{270, 10, 0, 25, "the buttons' side"}));

TEST_F(window_input_test, the_drag_ends_with_the_touch) {
    drag(X + 50, Y + 10, 5, 0);
    ASSERT_EQ(w->abs_x, X + 5);
    drag(X + 50, Y + 100, 20, 0);  // body: no drag left over from the last touch
    EXPECT_EQ(w->abs_x, X + 5);
}

TEST_F(window_input_test, dragging_an_expanded_window_collapses_it_at_the_dragged_position) {
    gui_widget_set_expanded(w, 1);
    pass();
    // The expanded window starts at (0, 0), so the motion of (30, 20) becomes its position; the
    // size goes back to 300 x 200, but the window does not return to X, Y.
    drag(50, 10, 30, 20);
    EXPECT_FALSE(w->flags & GUI_WF_EXPANDED);
    EXPECT_EQ(w->abs_x, 30);
    EXPECT_EQ(w->abs_y, 20);
    EXPECT_EQ(w->abs_width, 300);
    EXPECT_EQ(w->abs_height, 200);
}

TEST_F(window_input_test, a_double_click_on_the_title_toggles_expansion) {
    // Row 30 is the last that counts as title for a double click; the next test uses row 31. No
    // clock advance separates the taps, so they pair up.
    tap(X + 100, Y + 30);
    tap(X + 100, Y + 30);
    EXPECT_TRUE(w->flags & GUI_WF_EXPANDED);
    EXPECT_TRUE(probe_filtered({GUI_CMD_DOUBLE_CLICK}).size() == 1);
}

TEST_F(window_input_test, a_double_click_on_the_body_changes_nothing) {
    tap(X + 100, Y + 31);
    tap(X + 100, Y + 31);
    EXPECT_FALSE(w->flags & GUI_WF_EXPANDED);
}

TEST_F(window_input_test, touching_the_body_or_the_desktop_makes_it_active_and_focused) {
    press(X + 100, Y + 100);
    pass();
    EXPECT_EQ(gui_core.active_widget, w);
    EXPECT_EQ(gui_core.focused_widget, w);
    release();
    pass();
    // (600, 400) is outside the window, which covers x 100..399 and y 50..249, so the desktop
    // takes the touch.
    press(600, 400);
    pass();
    EXPECT_EQ(gui_core.active_widget, gui_desktop_get());
    EXPECT_EQ(gui_core.focused_widget, gui_desktop_get());
    EXPECT_FALSE(w->flags & GUI_WF_FOCUSED);
}

TEST_F(window_input_test, a_two_finger_touch_on_a_window_takes_it_without_focus) {
    press_two(static_cast<int16_t>(X + 50), static_cast<int16_t>(Y + 10),
              static_cast<int16_t>(X + 80), static_cast<int16_t>(Y + 100));
    pass();
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_EQ(gui_core.focused_widget, nullptr);
}

struct arrow_case {
    uint8_t key;
    int dx, dy;
};

class arrow_key_test : public window_input_test, public ::testing::WithParamInterface<arrow_case> {};

TEST_P(arrow_key_test, an_arrow_key_moves_the_focused_window_by_one_pixel_and_is_consumed) {
    gui_widget_set_focus(w);
    key(GetParam().key);
    pass();
    EXPECT_EQ(w->abs_x, X + GetParam().dx);
    EXPECT_EQ(w->abs_y, Y + GetParam().dy);
    EXPECT_EQ(gui_core.focused_widget, w);
}

// The desktop takes the focus when the empty screen is touched; it covers the display and an
// arrow key must not uncover a row or column of it.
TEST_P(arrow_key_test, an_arrow_key_leaves_the_focused_desktop_where_it_is) {
    gui_widget_obj* desktop = gui_desktop_get();
    press(600, 400);
    release();
    pass();
    ASSERT_EQ(gui_core.focused_widget, desktop);
    key(GetParam().key);
    pass();
    EXPECT_EQ(desktop->abs_x, 0);
    EXPECT_EQ(desktop->abs_y, 0);
    // Checks the position the widget holds as its own as well as the absolute one above, so a
    // change to either shows.
    EXPECT_EQ(desktop->x, 0.0f);
    EXPECT_EQ(desktop->y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(keys, arrow_key_test,
                         ::testing::Values(arrow_case{GUI_KEY_UP, 0, -1}, arrow_case{GUI_KEY_DOWN, 0, 1},
                                           arrow_case{GUI_KEY_LEFT, -1, 0}, arrow_case{GUI_KEY_RIGHT, 1, 0}));

TEST_F(window_input_test, an_arrow_key_takes_a_percent_position_as_pixels) {
    gui_widget_obj* parent = gui_window_create(2, 0, 0, 404, 300, nullptr, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    gui_widget_obj* inner = gui_window_create(3, 0, 0, 100, 100, parent, nullptr, 0);
    // 404 less 2 pixels of padding on each side leaves 400, and half of that is the 200 checked
    // next.
    gui_widget_set_x_percent(inner, 50);  // inner width of the parent is 400
    ASSERT_EQ(gui_widget_get_relative_x(inner), 200);
    gui_widget_set_focus(inner);
    key(GUI_KEY_LEFT);
    pass();
    // Starts at 1 so that the 0 checked below must have been written by the call. The key takes
    // the number 50 as pixels, subtracts 1 and drops the percent unit, so the window jumps from
    // 200 to 49.
    uint8_t percent = 1;
    EXPECT_FLOAT_EQ(gui_widget_get_x_value(inner, &percent), 49.0f);
    EXPECT_EQ(percent, 0);
    EXPECT_EQ(gui_widget_get_relative_x(inner), 49);
}

TEST_F(window_input_test, other_keys_are_left_to_the_core_so_tab_still_moves_the_focus) {
    gui_widget_obj* other = gui_window_create(2, 500, 50, 200, 100, nullptr, nullptr, GUI_WIDGET_CREATE_PARENT_DESKTOP);
    gui_widget_set_focus(w);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, other);
    EXPECT_EQ(w->abs_x, X);
}

}  // namespace
