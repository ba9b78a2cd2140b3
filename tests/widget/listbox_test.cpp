// List box: rows one item height high, selection by tap and keys, scrolling by drag and by the
// scroll bar's end zones, the consistency of selection and view after every change, drawing at
// the row geometry, and items that live exactly as long as the widget.
#include "gui_core.h"
#include "gui_list_rows.h"
#include "gui_listbox.h"
#include "heap_squeeze.h"
#include "list_fixture.h"

#include <vector>

namespace {

// Rows are hit-tested from Y but painted from Y + 2, below the black edge and the bevel. Row 4 is
// therefore tapped at y 102 to 124, while its highlight starts at y 104. Many expected pixels
// below follow from these four numbers, so changing one means working those out again.
constexpr int16_t X = 10, Y = 10, W = 200, H = 115;  // five rows of 23; the scroll bar starts at x 179

const char* const names[] = {"item 0", "item 1", "item 2", "item 3", "item 4",  "item 5",
                             "item 6", "item 7", "item 8", "item 9", "item 10", "item 11"};

class listbox_test : public list_test {
protected:
    // A list box at (10, 10), 200 x 115, holding the first n names.
    gui_widget_obj* box(int n, gui_id id = 1, gui_widget_callback cb = probe_record) {
        // The n names come from an array of twelve, so n must not exceed 12. The adds are checked
        // with EXPECT because googletest's ASSERT macros need a function that returns void.
        gui_widget_obj* b = gui_listbox_create(id, X, Y, W, H, desktop, cb, 0);
        for (int i = 0; i < n; i++) EXPECT_EQ(gui_listbox_add_string(b, names[i]), 1);
        return b;
    }
    // The cast is unchecked, so pass only widgets made by gui_listbox_create.
    static gui_listbox* rec(gui_widget_obj* b) { return static_cast<gui_listbox*>(b); }
    static int16_t top(gui_widget_obj* b) { return rec(b)->visible_start; }
    // Taps count rows from Y, without the two frame pixels: row 2 gives 10 + 46 + 11 = 67, the
    // middle of 56 to 78.
    static int16_t row_y(int row) { return static_cast<int16_t>(Y + row * IH + IH / 2); }  // middle of a row
    // This counts reports recorded for widget id 1, so a box with another id is not seen here. A
    // custom callback has to hand its commands on to probe_record, or the count stays 0.
    static int changes() { return received(1, GUI_CMD_SELECTION_CHANGED); }
    // This reads the last drawn frame, so run a pass first. The point also lies inside row 0's
    // highlight when there is no bar, and that highlight is the same grey without focus. A test
    // must therefore not ask this while row 0 is shown selected and unfocused.
    bool bar_shown() const { return pixel(184, 16) == GREY; }  // inside the scroll bar's top button
};

// ---- Item height ------------------------------------------------------------------------------

TEST(list_rows, item_height_is_the_font_size_times_single_precision_1_3_taken_in_double_precision) {
    // Sizes 10, 20 and 30 are the ones that tell. Single-precision 1.3 is slightly below 1.3, so
    // 10 times it is 12.9999995 in double precision and is cut to 12. A product taken in single
    // precision would round to 13, and the row would be one pixel higher.
    const struct {
        uint8_t size;
        gui_dim height;
    } cases[] = {{8, 10}, {10, 12}, {14, 18}, {18, 23}, {20, 25}, {22, 28}, {30, 38}};
    for (const auto& c : cases) {
        const gui_font f = font_of_size(c.size);
        EXPECT_EQ(gui_list_rows_item_height(&f), c.height) << "size " << int(c.size);
    }
    // With no font the height is 0, so a caller must not divide by the result unchecked.
    EXPECT_EQ(gui_list_rows_item_height(nullptr), 0);
}

TEST_F(listbox_test, a_font_of_size_10_makes_rows_12_high) {
    // The font is static because the box is not removed in this test and so outlives the test
    // body's locals.
    static const gui_font f10 = font_of_size(10);
    gui_widget_obj* b = box(3);
    gui_widget_set_font(b, &f10);
    // The two taps straddle the row boundary: offset 11 is the last pixel of row 0 and offset 12
    // the first of row 1. With rows 13 high the second tap would still select item 0.
    tap(50, Y + 11);
    EXPECT_EQ(gui_listbox_get_selection(b), 0);
    later();
    tap(50, Y + 12);
    EXPECT_EQ(gui_listbox_get_selection(b), 1);
}

// ---- Drawing ----------------------------------------------------------------------------------

TEST_F(listbox_test, draws_a_sunken_frame_a_background_and_the_rows_from_x_plus_4) {
    gui_widget_obj* b = box(2);
    gui_widget_set_font(b, &gui_font_calibri_bold_8);  // one bit per pixel: text is exactly black
    pass();
    EXPECT_EQ(pixel(X, Y), BLACK);
    EXPECT_EQ(pixel(X + 1, Y + 1), 0xFF555555u);  // sunken: dark bevel at the top left
    EXPECT_EQ(pixel(X + 2, Y + 2), WHITE);
    // On the right and bottom the frame also takes two pixels: x 209 is the edge, 208 the bevel,
    // and 207 the last column of background.
    EXPECT_EQ(pixel(X + W - 3, Y + H - 3), WHITE);
    EXPECT_EQ(count_of(BLACK, X + 2, Y + 2, 2, 20), 0);    // text starts at x + 4
    EXPECT_GT(count_of(BLACK, X + 4, Y + 2, 60, 10), 0);   // row 0: y 12 to 21
    // Font size 8 gives rows of 10, painted from y 12, so row 1 covers y 22 to 31 and the empty
    // area starts at y 32.
    EXPECT_GT(count_of(BLACK, X + 4, Y + 12, 60, 10), 0);  // row 1
    EXPECT_EQ(count_of(BLACK, X + 4, Y + 22, 60, 80), 0);  // nothing below
}

TEST_F(listbox_test, the_auto_scroll_bar_is_shown_exactly_while_the_items_do_not_fit) {
    // Five rows of 23 are exactly the height of 115 and still count as fitting, so the frame is
    // not subtracted. The sixth item is the first that brings the bar, and deleting it takes the
    // bar away again.
    gui_widget_obj* b = box(5);
    pass();
    EXPECT_FALSE(bar_shown());
    gui_listbox_add_string(b, names[5]);
    pass();
    EXPECT_TRUE(bar_shown());
    gui_listbox_delete_last_string(b);
    pass();
    EXPECT_FALSE(bar_shown());
}

TEST_F(listbox_test, the_selected_row_is_filled_from_x_plus_2_over_the_inner_width_less_3) {
    gui_widget_obj* b = box(3);  // no scroll bar: inner width 199, highlight x 12 to 207
    gui_listbox_set_selection(b, 1);
    pass();
    // The highlight is 199 - 3 = 196 wide, so it runs from x 12 to 207. Row 1 covers y 35 to 57,
    // and the pixels just outside each side are checked to catch an error of one.
    const int16_t row1 = Y + 2 + IH;      // 35
    EXPECT_EQ(pixel(X + 2, row1), GREY);  // not focused
    EXPECT_EQ(pixel(X + 197, row1 + IH - 1), GREY);
    EXPECT_EQ(pixel(X + 198, row1), 0xFFAAAAAAu);  // the bevel
    EXPECT_EQ(pixel(X + 2, row1 - 1), WHITE);
    EXPECT_EQ(pixel(X + 2, row1 + IH), WHITE);

    gui_widget_set_focus(b);
    pass();
    EXPECT_EQ(pixel(X + 2, row1), BLUE);
}

TEST_F(listbox_test, with_the_scroll_bar_the_highlight_ends_before_the_bar) {
    // 170 - 3 leaves 167 columns from x 12, so the last highlighted one is 178 and the bar begins
    // right after it.
    gui_widget_obj* b = box(10);  // inner width 170: highlight x 12 to 178, bar from 179
    gui_widget_set_focus(b);
    gui_listbox_set_selection(b, 0);
    pass();
    EXPECT_EQ(pixel(178, Y + 2), BLUE);
    EXPECT_NE(pixel(179, Y + 2), BLUE);
}

TEST_F(listbox_test, rows_are_cut_off_above_the_bottom_bevel) {
    gui_widget_obj* b = box(10);
    gui_widget_set_focus(b);
    gui_listbox_set_selection(b, 4);  // row 4: y 104 to 126, cut at y + h - 2 = 123
    pass();
    EXPECT_EQ(pixel(X + 2, Y + H - 3), BLUE);
    EXPECT_NE(pixel(X + 2, Y + H - 2), BLUE);
    EXPECT_NE(pixel(X + 2, Y + H - 1), BLUE);
}

TEST_F(listbox_test, each_colour_role_paints_its_part) {
    // Distinct colours for the six roles; a 1-bit font so text pixels carry the colour exactly.
    const gui_color role[] = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040, 0xFF505050, 0xFF606060};
    // The role numbers map as follows: 0 is the background and 1 the text of unselected rows. The
    // selected row takes text 2 on background 4 with focus, and text 3 on background 5 without.
    const struct {
        bool focused;
        gui_color text, background;
    } cases[] = {{true, role[2], role[4]}, {false, role[3], role[5]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused ? "focused" : "not focused");
        gui_widget_obj* b = box(2, 7);
        gui_widget_set_font(b, &gui_font_calibri_bold_8);
        for (uint8_t i = 0; i < 6; i++) ASSERT_EQ(gui_listbox_set_color(b, i, role[i]), 1);
        gui_listbox_set_selection(b, 0);
        if (c.focused) gui_widget_set_focus(b);
        pass();
        EXPECT_EQ(pixel(X + 2, Y + 2), c.background);
        EXPECT_GT(count_of(c.text, X + 4, Y + 2, 60, 10), 0);
        EXPECT_GT(count_of(role[1], X + 4, Y + 12, 60, 10), 0);  // unselected row
        // Both rows end at y 31, so y 70 shows the plain background of the box.
        EXPECT_EQ(pixel(X + 100, Y + 60), role[0]);
        // The next case creates its box at the same place, so this one must be removed, and the
        // pass must finish the removal, before that box is drawn and measured.
        gui_widget_remove(&b);
        pass();
    }
}

// ---- Selection by tap and keys ----------------------------------------------------------------

TEST_F(listbox_test, a_tap_selects_the_row_under_it_and_reports_each_change_once) {
    gui_widget_obj* b = box(5);
    tap(50, row_y(2));
    EXPECT_EQ(gui_listbox_get_selection(b), 2);
    EXPECT_EQ(changes(), 1);
    later();
    tap(50, row_y(2));
    EXPECT_EQ(changes(), 1);  // already selected
    later();
    tap(50, row_y(4));
    EXPECT_EQ(gui_listbox_get_selection(b), 4);
    EXPECT_EQ(changes(), 2);
}

TEST_F(listbox_test, a_tap_selects_by_the_rows_of_the_scrolled_view) {
    gui_widget_obj* b = box(10);
    // Ten items with five shown allow top indexes 0 to 5. With the top at 3, a tap on visible row
    // 1 means item 3 + 1 = 4.
    ASSERT_EQ(gui_listbox_scroll(b, 3), 1);
    tap(50, row_y(1));
    EXPECT_EQ(gui_listbox_get_selection(b), 4);
}

TEST_F(listbox_test, a_tap_below_the_last_item_changes_nothing) {
    gui_widget_obj* b = box(2);
    tap(50, row_y(3));
    EXPECT_EQ(gui_listbox_get_selection(b), -1);
    EXPECT_EQ(changes(), 0);
}

TEST_F(listbox_test, keys_up_and_down_move_the_selection_within_the_items) {
    gui_widget_obj* b = box(3);
    gui_widget_set_focus(b);
    // The selection starts at -1, so the first key down lands on item 0. Keys at either end, and
    // keys that are not handled, leave the report count as it was.
    const struct {
        uint8_t key;
        int16_t selected;
        int changes;
    } steps[] = {{GUI_KEY_DOWN, 0, 1}, {GUI_KEY_DOWN, 1, 2}, {GUI_KEY_DOWN, 2, 3}, {GUI_KEY_DOWN, 2, 3},
                 {GUI_KEY_UP, 1, 4},   {GUI_KEY_UP, 0, 5},   {GUI_KEY_UP, 0, 5},   {'a', 0, 5}};
    for (const auto& s : steps) {
        key(s.key);
        pass();
        EXPECT_EQ(gui_listbox_get_selection(b), s.selected) << "key " << int(s.key);
        EXPECT_EQ(changes(), s.changes) << "key " << int(s.key);
    }
    EXPECT_EQ(top(b), 0);  // the view does not follow the selection
}

TEST_F(listbox_test, keys_leave_tab_to_the_core) {
    gui_widget_obj* b = box(3);
    gui_widget_obj* next = box(3, 2);
    gui_widget_set_focus(b);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, next);
}

TEST_F(listbox_test, moving_the_selection_of_an_empty_list_selects_nothing) {
    gui_widget_obj* b = box(0);
    gui_widget_set_focus(b);
    key(GUI_KEY_UP);
    key(GUI_KEY_DOWN);
    pass();
    // The step is accepted with a result of 1 although there is nothing to move to, so the result
    // does not say whether the selection changed.
    EXPECT_EQ(gui_widget_step_selection(b, -1), 1);
    EXPECT_EQ(gui_listbox_get_selection(b), -1);
    EXPECT_EQ(changes(), 0);
}

TEST_F(listbox_test, step_selection_moves_by_its_step_and_stops_at_either_end) {
    gui_widget_obj* b = box(10);
    // The walk starts from -1: 3 gives 2, 4 more gives 6, 100 is held at 9, and -100 from 7 is
    // held at 0. A step never returns to "nothing selected", unlike set_selection with a negative
    // index. Six steps make five reports because the step of 0 changes nothing.
    const struct { int16_t step, selected; } steps[] = {{3, 2}, {0, 2}, {4, 6}, {100, 9}, {-2, 7}, {-100, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(gui_widget_step_selection(b, s.step), 1);
        EXPECT_EQ(gui_listbox_get_selection(b), s.selected) << "step " << s.step;
    }
    EXPECT_EQ(changes(), 5);
}

TEST_F(listbox_test, set_selection_clamps_to_the_items) {
    const struct {
        int16_t index, selected;
        int changes;
    } cases[] = {{3, 3, 1}, {20, 9, 1}, {9, 9, 0}, {-5, -1, 0}, {INT16_MIN, -1, 0}};
    for (const auto& c : cases) {
        gui_widget_obj* b = box(10);
        // Selecting item 9 beforehand makes this case a selection of the same item. The reset that
        // follows drops the report of this preparation, so the count covers the tested call alone.
        if (c.index == 9) gui_listbox_set_selection(b, 9);
        probe_reset();
        EXPECT_EQ(gui_listbox_set_selection(b, c.index), 1);
        EXPECT_EQ(gui_listbox_get_selection(b), c.selected) << c.index;
        EXPECT_EQ(changes(), c.changes) << c.index;
        gui_widget_remove(&b);
        pass();
    }
}

// The application reads the selection when it is told of a change; it must name an item.
std::vector<int16_t> seen;
uint8_t watch_selection(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    // Reading the selection inside the callback shows what the widget has stored at the moment it
    // reports, which a check after the call could not tell apart from a later correction.
    if (cmd == GUI_CMD_SELECTION_CHANGED) seen.push_back(gui_listbox_get_selection(h));
    return probe_record(h, cmd, param, result);
}

TEST_F(listbox_test, a_selection_past_the_end_is_reported_once_as_the_last_item) {
    // The vector is shared at namespace scope, so entries from an earlier run, as with repeated
    // tests, have to go first.
    seen.clear();
    gui_widget_obj* b = box(10, 1, watch_selection);
    gui_listbox_set_selection(b, 20);
    // A single 9 proves that the index is limited before it is stored and reported. Storing 20
    // first and correcting it later would show up as a second entry or a wrong one.
    EXPECT_EQ(seen, std::vector<int16_t>{9});
}

// ---- Scrolling --------------------------------------------------------------------------------

TEST_F(listbox_test, a_drag_scrolls_one_row_per_move_of_more_than_a_row_height) {
    gui_widget_obj* b = box(10);
    press(50, 100);
    pass();
    // Distance is measured from the y of the last scroll, not from the previous move. After the
    // scroll at 76, the move to 60 adds only 16 and does nothing. The move to 0 is then 76 away,
    // scrolls one row, and becomes the new starting point.
    const struct {
        int16_t y, top;
    } moves[] = {{77, 0},   // 23 up: not more than a row
                 {76, 1},   // 24 up
                 {60, 1},   // 16 from where it last scrolled
                 {0, 2},    // 76 at once: still one row
                 {-30, 3},  // 30 more
                 {50, 2}};  // 80 down
    for (const auto& m : moves) {
        move(50, m.y);
        pass();
        EXPECT_EQ(top(b), m.top) << "y " << m.y;
    }
    release();
    pass();
    EXPECT_EQ(gui_listbox_get_selection(b), -1);  // a drag is no click
    EXPECT_EQ(changes(), 0);
}

TEST_F(listbox_test, dragging_stops_at_either_end_of_the_list) {
    gui_widget_obj* b = box(7);  // the last top index is 2
    press(50, 100);
    pass();
    // Every step of 30 is more than a row height and could scroll. Nine moves for two possible
    // rows show that the limit stops the view, not a lack of movement. The touch stays with the
    // box although y leaves it.
    for (int16_t y = 70; y > -200; y -= 30) {
        move(50, y);
        pass();
    }
    EXPECT_EQ(top(b), 2);
    for (int16_t y = -170; y < 300; y += 30) {
        move(50, y);
        pass();
    }
    EXPECT_EQ(top(b), 0);
    release();
    pass();
}

TEST_F(listbox_test, a_short_list_never_scrolls) {
    gui_widget_obj* b = box(3);
    drag(50, 100, 0, -60);
    EXPECT_EQ(top(b), 0);
    // Three items in five rows give no range to scroll, so the limit has to be held at 0 instead
    // of going to 3 - 5 = -2. The result 0 says the view did not move.
    EXPECT_EQ(gui_listbox_scroll(b, 1), 0);
    EXPECT_EQ(top(b), 0);
}

TEST_F(listbox_test, a_drag_is_offered_to_the_parent_as_well) {
    gui_widget_obj* parent = probe_create(9, 0, 0, 400, 300, desktop, true);
    gui_widget_obj* b = gui_listbox_create(1, X, Y, W, H, parent, probe_record, 0);
    for (int i = 0; i < 10; i++) gui_listbox_add_string(b, names[i]);
    // The parent sees the move, but it does not take the touch over: the list box scrolls one row
    // and also receives the end of the touch.
    drag(50, 100, 0, -30);
    EXPECT_EQ(top(b), 1);
    EXPECT_EQ(received(9, GUI_CMD_TOUCH_MOVE), 1);
    EXPECT_EQ(gui_core.active_widget, nullptr);
    EXPECT_EQ(received(1, GUI_CMD_TOUCH_END), 1);  // the list box kept the touch
}

TEST_F(listbox_test, taps_on_the_scroll_bar_ends_scroll_by_one_and_select_nothing) {
    // Click zones, relative to the box: x above w - 30; y below 30 up, above h - 30 down.
    const struct {
        int16_t x_rel, y_rel, top;
        int16_t selected;
    } cases[] = {{195, 5, 1, -1},  {195, 29, 1, -1}, {171, 5, 1, -1},   {195, 30, 2, -1},
                 {195, 85, 2, -1}, {195, 86, 3, -1}, {195, 115, 3, -1}, {170, 5, 2, 2}};
    // The top starts at 2 within 0 to 5, so a tap can move it either way. At x 171 the zone
    // applies, while at x 170 the same tap falls on row 0 and selects item 2. At y 30 and 85 the
    // tap is between the two zones, so it neither scrolls nor selects.
    for (const auto& c : cases) {
        gui_widget_obj* b = box(10);
        gui_listbox_scroll(b, 2);
        tap(static_cast<int16_t>(X + c.x_rel), static_cast<int16_t>(Y + c.y_rel));
        EXPECT_EQ(top(b), c.top) << c.x_rel << ", " << c.y_rel;
        EXPECT_EQ(gui_listbox_get_selection(b), c.selected) << c.x_rel << ", " << c.y_rel;
        gui_widget_remove(&b);
        pass();
        // Without this wait the next case's tap could be joined to this one as a double click,
        // since the recogniser's memory is not tied to the removed box.
        later();
    }
}

TEST_F(listbox_test, the_bottom_zone_stops_at_the_last_full_view) {
    gui_widget_obj* b = box(7);
    // Seven items allow a top index of 2 at most, so the last two of the four taps must have no
    // effect.
    for (int i = 0; i < 4; i++) {
        tap(X + 195, Y + 100);
        later();
    }
    EXPECT_EQ(top(b), 2);
}

TEST_F(listbox_test, without_a_scroll_bar_its_column_selects_rows) {
    gui_widget_obj* b = box(4);
    // The same column scrolls when the bar is shown, so the zones have to depend on the bar and
    // not on x alone.
    tap(X + 195, row_y(3));
    EXPECT_EQ(gui_listbox_get_selection(b), 3);
}

TEST_F(listbox_test, scroll_moves_the_view_within_its_limits) {
    // The result is 1 only if the top index moved, even when the step was cut short: 100 from 0
    // gives 5 and 1, while 1 from 5 gives 0. Adding INT16_MAX to 3 is 32770, which does not fit 16
    // bits, so the sum must be limited in a wider type.
    const struct {
        int16_t from, step, top;
        uint8_t result;
    } cases[] = {{0, 3, 3, 1}, {0, 100, 5, 1}, {3, INT16_MAX, 5, 1}, {0, -1, 0, 0}, {5, INT16_MIN, 0, 1}, {5, 1, 5, 0}};
    for (const auto& c : cases) {
        gui_widget_obj* b = box(10);
        gui_listbox_scroll(b, c.from);
        ASSERT_EQ(top(b), c.from);
        EXPECT_EQ(gui_listbox_scroll(b, c.step), c.result) << c.from << " + " << c.step;
        EXPECT_EQ(top(b), c.top) << c.from << " + " << c.step;
        gui_widget_remove(&b);
        pass();
    }
}

// ---- Items ------------------------------------------------------------------------------------

TEST_F(listbox_test, deleting_the_selected_item_clears_the_selection) {
    gui_widget_obj* b = box(5);
    gui_listbox_set_selection(b, 2);
    EXPECT_EQ(gui_listbox_delete_string(b, 2), 1);
    EXPECT_EQ(rec(b)->count, 4);
    EXPECT_EQ(gui_listbox_get_selection(b), -1);
    // One report is for selecting item 2 and the other for clearing the selection.
    EXPECT_EQ(changes(), 2);
}

TEST_F(listbox_test, deleting_an_item_before_the_selection_keeps_its_index) {
    gui_widget_obj* b = box(5);
    gui_listbox_set_selection(b, 2);
    EXPECT_EQ(gui_listbox_delete_first_string(b), 1);
    // The index stays at 2 but now names what was item 3. No report is made, because reports
    // follow the index and not the item behind it.
    EXPECT_EQ(gui_listbox_get_selection(b), 2);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(reinterpret_cast<gui_listbox_item*>(gui_list_get_nth(&rec(b)->items, 2))->text, names[3]);
}

TEST_F(listbox_test, deleting_below_a_selected_last_item_moves_the_selection_to_the_new_last) {
    gui_widget_obj* b = box(5);
    gui_listbox_set_selection(b, 4);
    gui_listbox_delete_string(b, 1);
    // Four items remain, so index 4 is past the end and becomes 3, which is still the same text as
    // before the deletion.
    EXPECT_EQ(gui_listbox_get_selection(b), 3);
}

TEST_F(listbox_test, deleting_the_only_item_leaves_an_empty_list_without_selection) {
    gui_widget_obj* b = box(1);
    gui_listbox_set_selection(b, 0);
    EXPECT_EQ(gui_listbox_delete_last_string(b), 1);
    EXPECT_EQ(rec(b)->count, 0);
    // The list head must be emptied along with the count, or a later add would link to a freed
    // item.
    EXPECT_EQ(rec(b)->items.first, nullptr);
    EXPECT_EQ(gui_listbox_get_selection(b), -1);
    EXPECT_EQ(gui_listbox_delete_first_string(b), 0);
    EXPECT_EQ(gui_listbox_delete_last_string(b), 0);
}

TEST_F(listbox_test, indexes_past_the_end_are_refused_and_change_nothing) {
    gui_widget_obj* b = box(3);
    gui_listbox_set_selection(b, 1);
    EXPECT_EQ(gui_listbox_delete_string(b, 3), 0);
    // 0xFFFF is -1 when read as a signed 16-bit index, which would pass a plain "less than count"
    // test. It has to be refused as well as 3, the first index past the end.
    EXPECT_EQ(gui_listbox_delete_string(b, 0xFFFF), 0);
    EXPECT_EQ(gui_listbox_set_string(b, 3, "x"), 0);
    EXPECT_EQ(gui_listbox_set_string(b, 0xFFFF, "x"), 0);
    EXPECT_EQ(rec(b)->count, 3);
    EXPECT_EQ(gui_listbox_get_selection(b), 1);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(reinterpret_cast<gui_listbox_item*>(gui_list_get_nth(&rec(b)->items, i))->text, names[i]);
    }
}

TEST_F(listbox_test, set_string_replaces_what_a_row_shows) {
    gui_widget_obj* b = box(2);
    gui_widget_set_font(b, &gui_font_calibri_bold_8);
    EXPECT_EQ(gui_listbox_set_string(b, 1, ""), 1);
    pass();
    EXPECT_GT(count_of(BLACK, X + 4, Y + 2, 60, 10), 0);
    EXPECT_EQ(count_of(BLACK, X + 4, Y + 12, 60, 10), 0);
}

TEST_F(listbox_test, deleting_items_pulls_a_scrolled_view_back) {
    gui_widget_obj* b = box(10);
    gui_listbox_scroll(b, 5);
    for (int i = 0; i < 3; i++) gui_listbox_delete_first_string(b);
    // Seven items with five shown allow a top index of 2. After three more deletions the four left
    // all fit, so the view returns to 0.
    EXPECT_EQ(top(b), 2);
    for (int i = 0; i < 3; i++) gui_listbox_delete_first_string(b);
    EXPECT_EQ(top(b), 0);
}

TEST_F(listbox_test, the_item_count_stops_at_its_largest_value) {
    gui_widget_obj* b = box(0);
    gui_widget_set_font(b, nullptr);  // keeps the adds cheap; rows play no part here
    // ASSERT ends the test at the first failed add and prints its number, rather than logging
    // thousands of failures.
    for (int i = 0; i < INT16_MAX; i++) ASSERT_EQ(gui_listbox_add_string(b, names[0]), 1) << i;
    // The count is a signed 16-bit value, so one more add would turn it negative. The add is
    // refused, and after a deletion the count goes down normally.
    EXPECT_EQ(gui_listbox_add_string(b, names[1]), 0);
    EXPECT_EQ(rec(b)->count, INT16_MAX);
    EXPECT_EQ(gui_listbox_delete_last_string(b), 1);
    EXPECT_EQ(rec(b)->count, INT16_MAX - 1);
}

TEST_F(listbox_test, an_item_that_cannot_be_allocated_leaves_the_list_unchanged) {
    gui_widget_obj* b = box(3);
    gui_listbox_set_selection(b, 2);
    {
        // Allocation fails only within this block. The squeeze ends at the closing brace, which
        // lets the final add succeed on the same list.
        heap_squeeze full(0);
        EXPECT_EQ(gui_listbox_add_string(b, names[3]), 0);
    }
    EXPECT_EQ(rec(b)->count, 3);
    // The tail pointer must still be the third item. A failed add that had already moved it would
    // break the next append.
    EXPECT_EQ(rec(b)->items.last, gui_list_get_nth(&rec(b)->items, 2));
    EXPECT_EQ(gui_listbox_get_selection(b), 2);
    EXPECT_EQ(gui_listbox_add_string(b, names[3]), 1);
}

// ---- Scroll-bar modes -------------------------------------------------------------------------

TEST_F(listbox_test, the_scroll_bar_can_be_forced_only_with_auto_mode_off) {
    gui_widget_obj* b = box(3);
    // A new box is in auto mode, where forcing the bar is refused. Once auto is off, the result is
    // 1 only for an actual change, so asking twice gives 1 and then 0.
    EXPECT_EQ(gui_listbox_set_slider_visibility(b, 1), 0);  // auto mode
    EXPECT_EQ(gui_listbox_set_slider_auto(b, 0), 1);
    EXPECT_EQ(gui_listbox_set_slider_visibility(b, 1), 1);
    EXPECT_EQ(gui_listbox_set_slider_visibility(b, 1), 0);  // unchanged
    pass();
    EXPECT_TRUE(bar_shown());
    EXPECT_EQ(gui_listbox_set_slider_visibility(b, 0), 1);
    pass();
    EXPECT_FALSE(bar_shown());
}

TEST_F(listbox_test, auto_mode_takes_effect_at_the_next_change_of_the_items) {
    gui_widget_obj* b = box(3);
    gui_listbox_set_slider_auto(b, 0);
    gui_listbox_set_slider_visibility(b, 1);
    EXPECT_EQ(gui_listbox_set_slider_auto(b, 1), 1);
    // Turning auto mode on does not work out the bar again, so the forced bar survives this pass.
    // The add below does, and four items fit in five rows.
    pass();
    EXPECT_TRUE(bar_shown());
    gui_listbox_add_string(b, names[3]);
    pass();
    EXPECT_FALSE(bar_shown());
}

// ---- Without a font ---------------------------------------------------------------------------

TEST_F(listbox_test, without_a_font_only_frame_background_and_scroll_bar_are_drawn_and_touch_does_nothing) {
    gui_widget_obj* b = box(0);
    // The font has to go before the adds, since the need for a bar is decided when the items
    // change. The selection set further down is still stored without a font, though no row can
    // show it.
    gui_widget_set_font(b, nullptr);
    for (int i = 0; i < 3; i++) gui_listbox_add_string(b, names[i]);  // no row fits: scroll bar shown
    gui_listbox_set_selection(b, 0);
    gui_widget_set_focus(b);
    pass();
    EXPECT_TRUE(bar_shown());
    EXPECT_EQ(pixel(X + 2, Y + 2), WHITE);  // no highlighted row
    later();
    tap(50, row_y(1));
    drag(50, 100, 0, -60);
    EXPECT_EQ(gui_listbox_get_selection(b), 0);
    EXPECT_EQ(top(b), 0);
}

// ---- Lifetime ---------------------------------------------------------------------------------

TEST_F(listbox_test, a_refused_removal_keeps_the_items_of_every_list_box_asked) {
    gui_widget_obj* parent = probe_create(9, 0, 0, 400, 300, desktop, true);
    gui_widget_obj* a = gui_listbox_create(1, X, Y, W, H, parent, probe_record, 0);
    gui_widget_obj* refusing = gui_listbox_create(2, X, 200, W, H, parent, refuse_removal, 0);
    for (int i = 0; i < 3; i++) {
        gui_listbox_add_string(a, names[i]);
        gui_listbox_add_string(refusing, names[i]);
    }
    // The first box gets a selection so that the test can check both its items and its drawing
    // after being asked for removal and then kept. Items must therefore be freed on GUI_CMD_DELETE
    // and not on GUI_CMD_REMOVE, which can still be refused by a widget asked later.
    gui_listbox_set_selection(a, 1);
    gui_widget_obj* handle = parent;
    ASSERT_EQ(gui_widget_remove(&handle), 0);
    pass();
    EXPECT_EQ(received(1, GUI_CMD_REMOVE), 1);  // a was asked before the refusal
    EXPECT_EQ(rec(a)->count, 3);
    EXPECT_EQ(gui_listbox_get_selection(a), 1);
    EXPECT_EQ(pixel(X + 2, Y + 2 + IH), GREY);  // its selected row is still drawn
    EXPECT_EQ(gui_listbox_delete_string(a, 2), 1);
}

// Removes itself when an item is chosen; the pass that handles the tap still draws it.
uint8_t remove_on_choice(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_SELECTION_CHANGED) {
        // The removal takes the address of a handle, so it gets a copy and h stays usable for the
        // call below.
        gui_widget_obj* self = h;
        gui_widget_remove(&self);
    }
    return probe_record(h, cmd, param, result);
}

TEST_F(listbox_test, a_list_box_awaiting_deletion_still_shows_its_items) {
    gui_widget_obj* b = box(3, 1, remove_on_choice);
    tap(50, row_y(1));  // selects, removes itself (the focus moves away), is redrawn in the same pass
    // Removal from within the callback only marks the widget, so b may still be read here. After
    // the next pass it must not be touched, which is why the last check looks it up by id.
    EXPECT_TRUE(b->flags & GUI_WF_REMOVE_PENDING);
    EXPECT_EQ(rec(b)->count, 3);
    // The grey highlight shows both that the items are still there to draw and that the focus has
    // left the box.
    EXPECT_EQ(pixel(X + 2, Y + 2 + IH), GREY);
    pass();
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
}

TEST_F(listbox_test, creating_filling_and_removing_returns_the_heap_to_its_start) {
    // This pass lets work left over from the set-up finish, so it cannot shift the baseline read
    // next.
    pass();
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* b = box(12);
    gui_listbox_set_color(b, GUI_LISTBOX_COLOR_BG, 0xFF123456);
    gui_listbox_set_selection(b, 3);
    gui_listbox_delete_string(b, 5);
    // This guards the final comparison: if nothing had been taken from this heap, equal values at
    // the end would prove nothing.
    ASSERT_LT(gui_mem_get_free(), before);
    ASSERT_EQ(gui_widget_remove(&b), 1);
    // The removal above is deferred, so the memory comes back during this pass and not before it.
    pass();
    EXPECT_EQ(gui_mem_get_free(), before);
    EXPECT_EQ(received(1, GUI_CMD_DELETE), 1);  // the application hears it too, then the kind frees its items
}

// ---- Parameter checks -------------------------------------------------------------------------

TEST_F(listbox_test, functions_refuse_other_kinds_and_missing_strings) {
    gui_widget_obj* other = probe_create(5, 0, 0, 10, 10, desktop);
    gui_widget_obj* b = box(1);
    // Every refused call must make exactly one report, naming the list box module. The cases cover
    // a probe, the desktop and a null handle.
    const std::vector<std::string> listbox(1, "src/widget/gui_listbox");
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_add_string(other, "x"), 0); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_set_selection(other, 0), 0); }), listbox);
    // Refusal gives -1 here and not 0, because 0 is a valid item index.
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_get_selection(nullptr), -1); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_scroll(desktop, 1), 0); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_delete_first_string(other), 0); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_set_color(other, 0, 0), 0); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_add_string(b, nullptr), 0); }), listbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listbox_set_string(b, 0, nullptr), 0); }), listbox);
    // The null strings were refused before an item was made, so the count is still the one from
    // the set-up.
    EXPECT_EQ(rec(b)->count, 1);
}

}  // namespace
