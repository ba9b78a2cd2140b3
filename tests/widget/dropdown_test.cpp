// Dropdown: opening into a list four times the closed height, downward and upward, in pixels and
// in percent with the box kept in place; choosing a row; closing on the box, on a row and on
// losing the focus; the list box's rows, scrolling and selection rules inside the open list.
#include <string>
#include <vector>

#include "gui_dropdown.h"
#include "gui_window.h"
#include "heap_squeeze.h"
#include "list_fixture.h"

namespace {

// With these numbers the box covers y 200 to 240 and the open list y 240 to 360 when it opens
// downward, or y 80 to 200 when it opens upward. The click positions below are worked out from
// this.
constexpr int16_t X = 10, Y = 200, W = 150, H = 40;  // closed; open: 160 high, box 40, list 120 (five rows)

// drop() indexes this array without a bound check, so a test may ask for at most ten items.
const char* const names[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

// The helpers assume one dropdown under test with id 1, at the place given by the constants above.
class dropdown_test : public list_test {
protected:
    // The default id must match the one changes() asks for. The add is checked with EXPECT because
    // the ASSERT macros need a function that returns void.
    gui_widget_obj* drop(int n, gui_id id = 1, gui_widget_callback cb = probe_record) {
        gui_widget_obj* d = gui_dropdown_create(id, X, Y, W, H, desktop, cb, 0);
        for (int i = 0; i < n; i++) EXPECT_EQ(gui_dropdown_add_string(d, names[i]), 1);
        return d;
    }
    // An unchecked downcast that gives the tests the fields behind the handle; the widget passed
    // in must really be a dropdown.
    static gui_dropdown* rec(gui_widget_obj* d) { return static_cast<gui_dropdown*>(d); }
    static bool is_open(gui_widget_obj* d) { return rec(d)->dropdown_flags & GUI_DROPDOWN_FLAG_OPENED; }
    static int changes() { return received(1, GUI_CMD_SELECTION_CHANGED); }
    // Taps, then lets the click recogniser forget the tap.
    void click_at(int16_t x, int16_t y) {
        tap(x, y);
        later();
    }
    // The point (50, 220) also hits the box when the list is open upward: the widget then covers y
    // 80 to 240 and its bottom quarter starts at 200. One helper therefore opens and closes in
    // both directions.
    void click_box() { click_at(50, Y + H / 2); }  // where the closed box and the open box (downward) are
};

// ---- Opening and closing ----------------------------------------------------------------------

TEST_F(dropdown_test, a_click_opens_it_four_times_as_tall_and_a_click_on_the_box_closes_it) {
    gui_widget_obj* d = drop(3);
    click_box();
    EXPECT_TRUE(is_open(d));
    EXPECT_EQ(gui_widget_get_height(d), 4 * H);
    EXPECT_EQ(gui_widget_get_absolute_y(d), Y);
    click_box();
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(gui_widget_get_height(d), H);
    // Opening and closing on the box is no choice: the selection stays at none (-1) and no change
    // is reported.
    EXPECT_EQ(gui_dropdown_get_selection(d), -1);
    EXPECT_EQ(changes(), 0);
}

// In numbers, the top goes from 200 to 80 and the height from 40 to 160, so the bottom edge is at
// 240 before and after.
TEST_F(dropdown_test, opening_upward_moves_the_top_three_heights_up_and_closing_moves_it_back) {
    gui_widget_obj* d = drop(3);
    // The direction has to be set before the click, as an open dropdown refuses to change it.
    ASSERT_EQ(gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_UP), 1);
    click_box();
    EXPECT_EQ(gui_widget_get_absolute_y(d), Y - 3 * H);
    EXPECT_EQ(gui_widget_get_height(d), 4 * H);
    click_box();  // the box stayed where it was: now the widget's bottom quarter
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(gui_widget_get_absolute_y(d), Y);
    EXPECT_EQ(gui_widget_get_height(d), H);
}

TEST_F(dropdown_test, in_percent_of_a_padded_parent_the_box_stays_in_place_opening_upward) {
    // Inner height 300 (title bar 30, border 2): y 50 % is 150, height 10 % is 30 pixels.
    gui_widget_obj* window = gui_window_create(5, 0, 0, 400, 332, desktop, nullptr, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(gui_widget_get_inner_height(window), 300);
    gui_widget_obj* d = gui_dropdown_create(1, 10, 0, W, 0, window, probe_record, 0);
    gui_dropdown_add_string(d, names[0]);
    gui_widget_set_y_percent(d, 50);
    gui_widget_set_height_percent(d, 10);
    gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_UP);
    const gui_dim box_top = gui_widget_get_absolute_y(d);
    // The absolute position includes the title bar, the 50 % does not: 30 + 150 = 180.
    ASSERT_EQ(box_top, 30 + 150);
    ASSERT_EQ(gui_widget_get_height(d), 30);

    click_at(50, box_top + 15);
    ASSERT_TRUE(is_open(d));
    EXPECT_EQ(gui_widget_get_height(d), 120);
    // Open, the widget is 120 high and starts at 90; three quarters of it, 90 pixels, lie above
    // the box at 180.
    EXPECT_EQ(gui_widget_get_absolute_y(d) + 90, box_top);  // the bottom quarter is the box
    uint8_t percent = 0;
    gui_widget_get_height_value(d, &percent);
    // The open height must still be a percentage, not a pixel value put in its place.
    EXPECT_EQ(percent, 1);

    // The same point closes it again: y 195 lies in the bottom quarter, 180 to 210.
    click_at(50, box_top + 15);
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(gui_widget_get_absolute_y(d), box_top);
    // While open the top was 60 pixels into the inner area, so the requested 50 % has to be
    // restored and not derived from where the open widget stood.
    EXPECT_NEAR(gui_widget_get_y_value(d, &percent), 50.0f, 0.001f);
    EXPECT_EQ(percent, 1);
}

// Opening upward keeps the widget's bottom edge, the box's outer edge, where it was, in every unit
// of y and height; closing gives back the closed request. In a parent 470 high (the demonstration's
// page) a height of 8 % is 37.6 pixels: 38 closed, 150 (not 152) open.
TEST_F(dropdown_test, opening_upward_keeps_the_bottom_edge_in_place_in_pixels_and_in_percent) {
    // The cases mix the units because each of y and height is rounded to pixels separately. A
    // height of 7.5 % is another fraction: 35.25 pixels closed, 141 open, which is not four times
    // 35.
    const struct {
        float y;
        bool y_percent;
        float height;
        bool height_percent;
    } cases[] = {
        {300, false, 40, false}, {300, false, 8, true}, {300, false, 7.5f, true},
        {60, true, 8, true},     {60, true, 40, false}, {63.3f, true, 7.5f, true},
    };
    gui_widget_obj* page = gui_container_create(5, 0, 0, 400, 470, desktop, nullptr, 0);
    ASSERT_EQ(gui_widget_get_inner_height(page), 470);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << (c.y_percent ? " %" : " px") << ", height " << c.height
                                        << (c.height_percent ? " %" : " px"));
        // The y of 0 and height of 10 are placeholders; the setters below replace both with the
        // values and units of the case.
        gui_widget_obj* d = gui_dropdown_create(1, 10, 0, W, 10, page, probe_record, 0);
        gui_dropdown_add_string(d, names[0]);
        c.y_percent ? gui_widget_set_y_percent(d, c.y) : gui_widget_set_y(d, static_cast<gui_dim>(c.y));
        c.height_percent ? gui_widget_set_height_percent(d, c.height)
                         : gui_widget_set_height(d, static_cast<gui_dim>(c.height));
        gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_UP);
        const gui_dim top = gui_widget_get_absolute_y(d), height = gui_widget_get_height(d);

        click_at(50, static_cast<int16_t>(top + height / 2));
        ASSERT_TRUE(is_open(d));
        // The bottom edge is compared, not the top, since the open height need not be four times
        // the rounded closed height.
        EXPECT_EQ(gui_widget_get_absolute_y(d) + gui_widget_get_height(d), top + height) << "the bottom edge";

        const gui_dim open_height = gui_widget_get_height(d);
        // The box is the bottom quarter, so its middle is an eighth of the open height above the
        // bottom edge: for 150 pixels, 18 above it.
        click_at(50, static_cast<int16_t>(top + height - open_height / 8));  // the open box
        ASSERT_FALSE(is_open(d));
        EXPECT_EQ(gui_widget_get_absolute_y(d), top);
        EXPECT_EQ(gui_widget_get_height(d), height);
        uint8_t percent = 0;
        EXPECT_NEAR(gui_widget_get_y_value(d, &percent), c.y, 0.001f);
        EXPECT_EQ(percent, c.y_percent ? 1 : 0);
        EXPECT_NEAR(gui_widget_get_height_value(d, &percent), c.height, 0.001f);
        EXPECT_EQ(percent, c.height_percent ? 1 : 0);
        // The next case puts a dropdown with the same id in the same column, so this one is
        // removed and a pass run first.
        gui_widget_remove(&d);
        pass();
    }
}

TEST_F(dropdown_test, losing_the_focus_closes_it) {
    gui_widget_obj* d = drop(3);
    gui_widget_obj* other = probe_create(2, 300, 300, 20, 20, desktop);
    click_box();
    ASSERT_TRUE(is_open(d));
    // The focus is moved by a call and not by a touch, so the closing can come from the lost focus
    // alone.
    gui_widget_set_focus(other);
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(gui_widget_get_height(d), H);
}

TEST_F(dropdown_test, the_opening_direction_changes_only_while_closed_and_only_to_a_known_direction) {
    gui_widget_obj* d = drop(3);
    // Kept to show later that switching up and back down restores the whole flag byte, not just
    // the direction bit.
    const uint8_t initial = rec(d)->dropdown_flags;
    EXPECT_EQ(gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_DOWN), 0);  // unchanged
    EXPECT_EQ(gui_dropdown_set_opendir(d, 2), 0);
    EXPECT_EQ(gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_UP), 1);
    EXPECT_EQ(gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_DOWN), 1);
    EXPECT_EQ(rec(d)->dropdown_flags, initial);  // the auto scroll-bar flag is kept
    click_box();
    EXPECT_EQ(gui_dropdown_set_opendir(d, GUI_DROPDOWN_OPENDIR_UP), 0);
    // The refusal must leave the flag alone too, or the box would change sides under an open list.
    EXPECT_FALSE(rec(d)->dropdown_flags & GUI_DROPDOWN_FLAG_OPEN_UP);
}

// ---- Choosing ---------------------------------------------------------------------------------

TEST_F(dropdown_test, a_click_on_a_row_of_the_open_list_selects_it_and_closes) {
    const struct {
        // Half a row is 11 pixels. Downward, row 2 has its middle at 240 + 46 + 11 = 297; upward
        // the list starts at 80, which gives 137.
        uint32_t dir;
        int16_t row_y;  // screen y of the middle of row 2 while open
    } cases[] = {{GUI_DROPDOWN_OPENDIR_DOWN, Y + H + 2 * IH + 11}, {GUI_DROPDOWN_OPENDIR_UP, Y - 3 * H + 2 * IH + 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        // Clears what the previous direction recorded, so that one change is expected in each
        // case.
        probe_reset();
        gui_widget_obj* d = drop(5);
        gui_dropdown_set_opendir(d, c.dir);
        click_box();
        click_at(50, c.row_y);
        EXPECT_EQ(gui_dropdown_get_selection(d), 2);
        EXPECT_EQ(changes(), 1);
        EXPECT_FALSE(is_open(d));
        gui_widget_remove(&d);
        pass();
    }
}

TEST_F(dropdown_test, rows_of_a_scrolled_list_are_chosen_by_the_view) {
    gui_widget_obj* d = drop(10);
    click_box();
    ASSERT_EQ(gui_dropdown_scroll(d, 3), 1);
    // The second visible row is clicked; with the view starting at item 3, that is item 3 + 1 = 4.
    click_at(50, Y + H + 1 * IH + 11);
    EXPECT_EQ(gui_dropdown_get_selection(d), 4);
}

TEST_F(dropdown_test, a_click_below_the_last_item_only_closes) {
    gui_widget_obj* d = drop(2);
    click_box();
    // Two items fill rows 0 and 1, so row 3 is blank. A click there is not clamped to the last
    // item, unlike an index too large passed to gui_dropdown_set_selection().
    click_at(50, Y + H + 3 * IH + 11);
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(gui_dropdown_get_selection(d), -1);
    EXPECT_EQ(changes(), 0);
}

TEST_F(dropdown_test, the_scroll_bar_has_no_zones_a_click_on_it_chooses_the_row_beside_it) {
    gui_widget_obj* d = drop(10);
    click_box();
    // Ten rows of 23 need 230 pixels and the list has 120, so the bar must be there for the click
    // to mean anything.
    ASSERT_TRUE(rec(d)->dropdown_flags & GUI_DROPDOWN_FLAG_SLIDER_ON);
    click_at(X + W - 10, Y + H + 5);  // top of the bar: a list box would scroll here
    EXPECT_EQ(gui_dropdown_get_selection(d), 0);
    EXPECT_EQ(rec(d)->visible_start, 0);
}

TEST_F(dropdown_test, closing_puts_the_selected_item_in_the_first_row_where_the_items_allow) {
    // Ten items in five rows let the view start at 5 at the latest, so item 7 gives 5 while item 2
    // can be first itself. Without a selection the view returns to 0.
    const struct { int16_t selected, top; } cases[] = {{7, 5}, {2, 2}, {4, 4}, {5, 5}, {-1, 0}};
    gui_widget_obj* d = drop(10);
    for (const auto& c : cases) {
        gui_dropdown_set_selection(d, c.selected);
        // Shifts the view first, so that a correct start after closing is not simply the one left
        // by the previous case.
        gui_dropdown_scroll(d, 1);
        click_box();
        click_box();
        EXPECT_EQ(rec(d)->visible_start, c.top) << "selected " << c.selected;
    }
}

TEST_F(dropdown_test, the_same_number_of_rows_fits_open_and_closed) {
    gui_widget_obj* d = drop(10);
    // A scroll far past the end is clamped to the last full page: 10 items - 5 rows = 5.
    gui_dropdown_scroll(d, 100);
    EXPECT_EQ(rec(d)->visible_start, 5);  // 3 x 40 / 23 = 5 rows
    click_box();
    // Goes back to the top first, so that the second 5 is worked out from the open height and not
    // left over from the closed state.
    gui_dropdown_scroll(d, -100);
    gui_dropdown_scroll(d, 100);
    EXPECT_EQ(rec(d)->visible_start, 5);  // (160 - 40) / 23 = 5 rows
}

TEST_F(dropdown_test, keys_move_the_selection_open_or_closed) {
    gui_widget_obj* d = drop(3);
    gui_widget_set_focus(d);
    // From no selection the first key selects item 0 and the second item 1: two changes.
    key(GUI_KEY_DOWN);
    key(GUI_KEY_DOWN);
    pass();
    EXPECT_EQ(gui_dropdown_get_selection(d), 1);
    click_box();
    key(GUI_KEY_UP);
    key(GUI_KEY_UP);
    pass();
    EXPECT_EQ(gui_dropdown_get_selection(d), 0);
    // The third change is the step from 1 to 0; the second UP finds item 0 already selected and
    // reports nothing.
    EXPECT_EQ(changes(), 3);
    EXPECT_TRUE(is_open(d));
}

TEST_F(dropdown_test, a_drag_scrolls_the_open_list_by_a_row_per_move) {
    gui_widget_obj* d = drop(10);
    click_box();
    press(50, 330);
    pass();
    // The finger moves up 24 and then 26 pixels, each more than a row of 23, and each move scrolls
    // one row, giving a start of 2.
    move(50, 306);
    pass();
    move(50, 280);
    pass();
    release();
    pass();
    EXPECT_EQ(rec(d)->visible_start, 2);
    EXPECT_TRUE(is_open(d));  // a drag is no click
}

TEST_F(dropdown_test, selection_and_deletion_follow_the_list_box_rules) {
    gui_widget_obj* d = drop(5);
    // An index past the end selects the last item, here 4, and counts as a change.
    EXPECT_EQ(gui_dropdown_set_selection(d, 20), 1);
    EXPECT_EQ(gui_dropdown_get_selection(d), 4);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(gui_dropdown_delete_string(d, 4), 1);
    // Deleting the selected item leaves nothing selected; the selection does not pass to a
    // neighbour.
    EXPECT_EQ(gui_dropdown_get_selection(d), -1);
    EXPECT_EQ(gui_dropdown_delete_string(d, 4), 0);
    // Four items remain, so index 4 is now out of range and 3 is the last valid one.
    EXPECT_EQ(gui_dropdown_set_string(d, 4, "x"), 0);
    EXPECT_EQ(gui_dropdown_set_string(d, 3, "x"), 1);
    EXPECT_EQ(gui_dropdown_delete_first_string(d), 1);
    EXPECT_EQ(gui_dropdown_delete_last_string(d), 1);
    EXPECT_EQ(rec(d)->count, 2);
    // With nothing selected, a step backward lands on item 0 instead of going below the range.
    EXPECT_EQ(gui_widget_step_selection(d, -1), 1);
    EXPECT_EQ(gui_dropdown_get_selection(d), 0);
}

TEST_F(dropdown_test, moving_the_selection_of_an_empty_dropdown_selects_nothing) {
    gui_widget_obj* d = drop(0);
    gui_widget_set_focus(d);
    key(GUI_KEY_UP);
    pass();
    EXPECT_EQ(gui_dropdown_get_selection(d), -1);
    EXPECT_EQ(changes(), 0);
}

TEST_F(dropdown_test, an_item_that_cannot_be_allocated_leaves_the_list_unchanged) {
    gui_widget_obj* d = drop(2);
    {
        // The squeeze lasts until the inner block ends, so the same add can succeed after it.
        heap_squeeze full(0);
        EXPECT_EQ(gui_dropdown_add_string(d, names[2]), 0);
    }
    EXPECT_EQ(rec(d)->count, 2);
    EXPECT_EQ(gui_dropdown_add_string(d, names[2]), 1);
}

// ---- Drawing ----------------------------------------------------------------------------------

TEST_F(dropdown_test, closed_it_is_a_raised_box_showing_the_selected_string) {
    gui_widget_obj* d = drop(3);
    gui_widget_set_font(d, &gui_font_calibri_bold_8);
    pass();
    EXPECT_EQ(pixel(X, Y), BLACK);
    EXPECT_EQ(pixel(X + 1, Y + 1), 0xFFAAAAAAu);  // raised: light bevel at the top left
    // The area leaves out three pixels on each side for the frame; no black inside means no text
    // is drawn without a selection.
    EXPECT_EQ(count_of(BLACK, X + 3, Y + 3, W - 6, H - 6), 0);
    gui_dropdown_set_selection(d, 1);
    pass();
    EXPECT_GT(count_of(BLACK, X + 3, Y + 3, W - 6, H - 6), 0);
    EXPECT_EQ(pixel(X + 5, Y + H + 10), DESKTOP);  // nothing below the box
}

TEST_F(dropdown_test, open_it_shows_a_sunken_box_over_a_sunken_list_with_the_selected_row_highlighted) {
    gui_widget_obj* d = drop(3);
    gui_widget_set_font(d, &gui_font_calibri_bold_8);  // rows of 10
    gui_dropdown_set_selection(d, 1);
    click_box();  // opens and focuses it
    pass();
    EXPECT_EQ(pixel(X + 1, Y + 1), 0xFF555555u);                // sunken box
    EXPECT_EQ(pixel(X + 1, Y + H + 1), 0xFF555555u);            // sunken list below it
    EXPECT_GT(count_of(BLACK, X + 3, Y + 3, W - 6, H - 6), 0);  // the box still shows the choice
    // Two pixels of list frame and one row of 10 lie above the selected row, so it starts at 252.
    const int16_t row1 = Y + H + 2 + 10;
    EXPECT_EQ(pixel(X + 2, row1), BLUE);
    // The highlight starts at x 12 and is 146 wide, so its last column is 157 and column 158 must
    // not be blue.
    EXPECT_EQ(pixel(X + W - 3, row1 + 9), BLUE);  // inner width 149: the highlight is 146 wide
    EXPECT_NE(pixel(X + W - 2, row1), BLUE);
    EXPECT_EQ(pixel(X + 2, row1 + 10), WHITE);
    EXPECT_GT(count_of(WHITE, X + 4, row1, 60, 10), 0);
    EXPECT_GT(count_of(BLACK, X + 4, row1 - 10, 60, 10), 0);  // unselected row above
}

TEST_F(dropdown_test, the_open_list_has_a_scroll_bar_when_the_items_do_not_fit) {
    gui_widget_obj* d = drop(6);
    click_box();
    pass();
    // The bar's top button, inside the list: x + w - 31 + 5, list top + 1 + 5.
    EXPECT_EQ(pixel(X + W - 26, Y + H + 6), GREY);
    // Six rows need 138 pixels and do not fit in 120; five need 115 and do, so the bar disappears
    // and the list background shows in its place.
    gui_dropdown_delete_last_string(d);
    pass();
    EXPECT_EQ(pixel(X + W - 26, Y + H + 6), WHITE);
}

// Expanded, it keeps the parent's size open or closed: opening and closing repaint it all the same.
TEST_F(dropdown_test, expanded_it_shows_each_opening_and_closing_though_its_size_stays) {
    gui_widget_obj* d = drop(3);
    ASSERT_EQ(gui_widget_set_expanded(d, 1), 1);
    passes(2);
    const gui_dim w = gui_widget_get_width(d), h = gui_widget_get_height(d);
    ASSERT_EQ(pixel(1, 1), 0xFFAAAAAAu);  // raised
    // Closed, the whole widget is the box, so its centre opens it.
    click_at(static_cast<int16_t>(w / 2), static_cast<int16_t>(h / 2));
    ASSERT_TRUE(is_open(d));
    EXPECT_EQ(gui_widget_get_height(d), h);
    passes(2);
    EXPECT_EQ(pixel(1, 1), 0xFF555555u) << "a sunken box";
    // The box takes the top quarter, so the list starts at h / 4; its bevel is one pixel inside
    // its outline.
    EXPECT_EQ(pixel(1, static_cast<gui_dim>(h / 4 + 1)), 0xFF555555u) << "a sunken list below it";
    click_at(static_cast<int16_t>(w / 2), static_cast<int16_t>(h / 8));  // on the box
    ASSERT_FALSE(is_open(d));
    passes(2);
    EXPECT_EQ(pixel(1, 1), 0xFFAAAAAAu) << "raised again";
}

// ---- Lifetime and checks ----------------------------------------------------------------------

TEST_F(dropdown_test, a_refused_removal_keeps_the_items) {
    gui_widget_obj* parent = probe_create(9, 0, 0, 400, 400, desktop, true);
    gui_widget_obj* d = gui_dropdown_create(1, X, Y, W, H, parent, probe_record, 0);
    // This sibling refuses, which makes the removal of the parent fail as a whole. The dropdown
    // must not have given up its items by then.
    gui_dropdown_create(2, X, 300, W, H, parent, refuse_removal, 0);
    for (int i = 0; i < 3; i++) gui_dropdown_add_string(d, names[i]);
    gui_dropdown_set_selection(d, 2);
    gui_widget_obj* handle = parent;
    ASSERT_EQ(gui_widget_remove(&handle), 0);
    pass();
    EXPECT_EQ(rec(d)->count, 3);
    EXPECT_EQ(gui_dropdown_get_selection(d), 2);
}

TEST_F(dropdown_test, creating_filling_opening_and_removing_returns_the_heap_to_its_start) {
    // Runs outstanding work before the measurement, so that it does not count as a difference
    // later.
    pass();
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* d = drop(10);
    gui_dropdown_set_color(d, GUI_DROPDOWN_COLOR_TEXT, 0xFF010203);
    gui_dropdown_set_selection(d, 4);
    gui_widget_obj* handle = d;
    ASSERT_EQ(gui_widget_remove(&handle), 1);
    pass();
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(dropdown_test, functions_refuse_other_kinds_and_missing_strings) {
    gui_widget_obj* other = probe_create(5, 0, 0, 10, 10, desktop);
    gui_widget_obj* d = drop(1);
    const std::vector<std::string> dropdown(1, "src/widget/gui_dropdown");
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_dropdown_add_string(other, "x"), 0); }), dropdown);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_dropdown_set_opendir(other, 1), 0); }), dropdown);
    // The error result equals the one for no selection, so the recorded parameter check is what
    // tells the two apart.
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_dropdown_get_selection(nullptr), -1); }), dropdown);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_dropdown_add_string(d, nullptr), 0); }), dropdown);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_dropdown_set_string(d, 0, nullptr), 0); }), dropdown);
    // The refused calls on the real dropdown have neither added nor removed an item.
    EXPECT_EQ(rec(d)->count, 1);
}

}  // namespace
