// List view: columns with titles over rows of cells, drawn inside the inner width; column edges
// dragged in the header; rows selected, scrolled and kept consistent like list-box items; rows
// found by handle or index and refused when they are not the view's own; every record freed with
// the widget.
#include <cstring>
#include <string>
#include <vector>

#include "gui_listview.h"
#include "heap_squeeze.h"
#include "list_fixture.h"

namespace {

// Builds list views through their public calls, plays touches, drags and keys at them, and checks
// the outcome in the drawn pixels, in the view's own record and in the messages its callback
// received. The fixture supplies a filled view of known geometry, so the expected numbers follow
// from X, Y, the column widths and the row height IH. Input and changes are followed by pass()
// before pixels are read, because drawing happens there and not in the call itself. Tests about
// memory take the free heap size as a baseline first and compare it after rows or the widget are
// gone.
constexpr int16_t X = 10, Y = 10, W = 300, H = 115;  // header 23, then four rows of 23
constexpr gui_color BORDER = 0xFF808080;
constexpr gui_color HEADER = 0xFFC6C6C6;
constexpr gui_color TITLE_LINE = 0xFF555555;

// Adds list-view helpers to the shared list fixture. Some build a view or play a header drag;
// others read the record directly, so a test can check state that the public calls do not return.
class listview_test : public list_test {
protected:
    // A list view at (10, 10), 300 x 115, with columns of 100, 80 and 60 and n rows of three cells.
    gui_widget_obj* view(int n, gui_id id = 1, gui_widget_callback cb = probe_record) {
        // The checks here are EXPECT and not ASSERT because ASSERT can only be used in a function
        // returning void, and this one returns the handle. A failed create therefore runs on into
        // the calls below.
        gui_widget_obj* v = gui_listview_create(id, X, Y, W, H, desktop, cb, 0);
        EXPECT_EQ(gui_listview_add_column(v, "Name", 100), 1);
        EXPECT_EQ(gui_listview_add_column(v, "Size", 80), 1);
        EXPECT_EQ(gui_listview_add_column(v, "Kind", 60), 1);
        for (int i = 0; i < n; i++) {
            gui_listview_row* row = gui_listview_add_row(v);
            EXPECT_NE(row, nullptr);
            // Filling the cells from column 0 upwards adds one cell per call, so no call has to
            // make empty cells for skipped columns.
            for (uint16_t c = 0; c < 3; c++) EXPECT_EQ(gui_listview_set_item_string(v, row, c, cell_text), 1);
        }
        return v;
    }
    // The cast has no check at run time, so pass only handles made by gui_listview_create.
    static gui_listview* rec(gui_widget_obj* v) { return static_cast<gui_listview*>(v); }
    // Turns a list node into its row by reinterpreting the address, which works only while the
    // node is the first member of gui_listview_row. The index counts from the first row of the
    // view, not from the first visible one.
    static gui_listview_row* row_at(gui_widget_obj* v, uint16_t i) {
        return reinterpret_cast<gui_listview_row*>(gui_list_get_nth(&rec(v)->rows, i));
    }
    static int16_t top(gui_widget_obj* v) { return rec(v)->visible_start; }
    static int16_t width_of(gui_widget_obj* v, int c) { return rec(v)->columns[c]->width; }
    // Counts for id 1 only, so a view made with another id needs its own count.
    static int changes() { return received(1, GUI_CMD_SELECTION_CHANGED); }
    // Screen y of the middle of visible row r (the header is row -1).
    static int16_t row_y(int r) { return static_cast<int16_t>(Y + (r + 1) * IH + IH / 2); }
    // A header drag: press at x_rel in the header, then one move per step of dx.
    void header_drag(int16_t x_rel, std::initializer_list<int16_t> dxs) {
        // x is kept as a running position, so the steps add up: from 95, steps of 15 and 15 touch
        // 110 and then 125. The y of 10 below the top edge lies in the header when IH is 23.
        int16_t x = static_cast<int16_t>(X + x_rel);
        press(x, Y + 10);
        pass();
        for (int16_t dx : dxs) {
            x = static_cast<int16_t>(x + dx);
            move(x, Y + 10);
            // A pass after each move lets the view act on it before the next one, so the steps are
            // not judged as a single long move.
            pass();
        }
        release();
        pass();
        later();
    }
    static constexpr const char* cell_text = "cell";
};

// ---- Layout -----------------------------------------------------------------------------------

TEST_F(listview_test, the_header_takes_one_row_so_four_rows_fit_in_115_pixels) {
    // Ten rows with four visible leave 10 - 4 = 6 as the furthest start, so a scroll of 100 is cut
    // to 6.
    gui_widget_obj* v = view(10);
    EXPECT_EQ(gui_listview_scroll(v, 100), 1);
    EXPECT_EQ(top(v), 6);
    pass();
    EXPECT_EQ(pixel(X + W - 26, Y + 6), GREY);  // the scroll bar's top button
    gui_listview_remove_rows(v);
    // Exactly four rows is the limit case: 23 for the header and 4 * 23 for the rows make 115, the
    // full height. One row more would bring the bar back.
    for (int i = 0; i < 4; i++) gui_listview_add_row(v);
    pass();
    EXPECT_EQ(pixel(X + W - 26, Y + 6), HEADER);  // four rows fit: no bar, the header reaches there
}

TEST_F(listview_test, draws_a_border_a_background_and_a_header_of_outlined_title_cells) {
    // With no rows there is no scroll bar, so the header background can be checked right of the
    // last column, which ends at 2 + 240 = 242.
    view(0);
    pass();
    EXPECT_EQ(pixel(X, Y), BORDER);
    EXPECT_EQ(pixel(X + W - 1, Y + H - 1), BORDER);
    EXPECT_EQ(pixel(X + 1, Y + 1), WHITE);
    EXPECT_EQ(pixel(X + 2, Y + 12), TITLE_LINE);    // column 0 starts at x + 2
    EXPECT_EQ(pixel(X + 101, Y + 12), TITLE_LINE);  // and ends 100 later
    EXPECT_EQ(pixel(X + 102, Y + 12), TITLE_LINE);  // column 1
    EXPECT_EQ(pixel(X + 2 + 50, Y + 2 + IH - 1), TITLE_LINE);
    EXPECT_EQ(pixel(X + 2 + 90, Y + 12), HEADER);
    EXPECT_EQ(pixel(X + 250, Y + 12), HEADER);  // past the last column: header background
    EXPECT_EQ(pixel(X + 2 + 50, Y + 2 + IH), WHITE);
    EXPECT_GT(count_of(BLACK, X + 5, Y + 3, 60, IH - 2), 0);  // the title "Name", in black
}

TEST_F(listview_test, cells_are_drawn_three_pixels_into_their_columns_and_cut_at_the_column) {
    // Starts without rows so that the font is in place before the long text is added. One bit per
    // pixel means glyphs have no blended edges, so counting pure BLACK finds all of the text.
    gui_widget_obj* v = view(0);
    gui_widget_set_font(v, &gui_font_calibri_bold_8);  // one bit per pixel, rows of 10
    gui_listview_row* row = gui_listview_add_row(v);
    gui_listview_set_item_string(v, row, 0, "a string much longer than its column of 100 pixels");
    gui_listview_set_item_string(v, row, 2, "kind");
    pass();
    // With this font the header is 10 high instead of 23, so the first row starts 2 + 10 below the
    // top edge.
    const int16_t row0 = Y + 2 + 10;
    // The three columns of pixels before the text must stay empty: column 0 starts at x + 2 and
    // its text at x + 5.
    EXPECT_EQ(count_of(BLACK, X + 2, row0, 3, 10), 0);
    EXPECT_GT(count_of(BLACK, X + 5, row0, 90, 10), 0);
    // The range runs from x + 99 to x + 181, the last pixel of column 1. It would catch text from
    // column 0 spilling to the right as well as anything drawn for the cell that was never given a
    // string.
    EXPECT_EQ(count_of(BLACK, X + 99, row0, 83, 10), 0);   // past column 0's text box, and the empty column 1
    EXPECT_GT(count_of(BLACK, X + 185, row0, 50, 10), 0);  // column 2 at x + 182
}

TEST_F(listview_test, text_never_passes_the_inner_width) {
    gui_widget_obj* v = view(0);
    gui_widget_set_font(v, &gui_font_calibri_bold_8);
    // The text gets a colour nothing else here uses, since the scroll bar has black outlines that
    // would be counted along with black text.
    gui_listview_set_color(v, GUI_LISTVIEW_COLOR_TEXT, 0xFF00FF00);
    gui_listview_set_column_width(v, 2, 400);  // reaches far past the widget
    for (int i = 0; i < 12; i++) {             // enough rows for the scroll bar: inner width 270
        gui_listview_row* row = gui_listview_add_row(v);
        gui_listview_set_item_string(v, row, 2, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    }
    pass();
    EXPECT_GT(count_of(0xFF00FF00, X + 185, Y + 12, 90, 10), 0);
    // The counted range is 50 wide and so reaches beyond the widget's right edge at x + 299, which
    // also catches text drawn outside the widget altogether.
    EXPECT_EQ(count_of(0xFF00FF00, X + 269, Y, 50, H), 0);  // from x + iw - 1 on: the scroll bar
    EXPECT_EQ(pixel(X + 269, Y + 15), BLACK);               // the bar's own outline is intact
}

TEST_F(listview_test, the_selected_row_is_filled_from_x_plus_2_up_to_the_inner_width) {
    gui_widget_obj* v = view(3);
    gui_listview_set_selection(v, 1);
    pass();
    // Row 1 lies below the header and row 0, hence two row heights after the 2 pixels at the top.
    const int16_t row1 = Y + 2 + 2 * IH;
    EXPECT_EQ(pixel(X + 2, row1), GREY);
    // The columns end at x + 242, so grey at x + 297 shows that the fill follows the inner width
    // and not the columns.
    EXPECT_EQ(pixel(X + W - 3, row1 + IH - 1), GREY);  // inner width 299: clipped at x + 298
    EXPECT_EQ(pixel(X + W - 2, row1), WHITE);
    EXPECT_EQ(pixel(X + 2, row1 - 1), WHITE);
    // Only the focus changes between the two passes; the same selected row goes from grey to blue.
    gui_widget_set_focus(v);
    pass();
    EXPECT_EQ(pixel(X + 2, row1), BLUE);
}

TEST_F(listview_test, rows_are_drawn_only_below_at_least_one_column) {
    gui_widget_obj* v = gui_listview_create(1, X, Y, W, H, desktop, probe_record, 0);
    gui_listview_add_row(v);
    gui_listview_add_row(v);
    // Row 0 is selected and the view focused so that a drawn row would show as a filled band.
    // White below the header therefore proves that nothing was drawn, which an unselected empty
    // row could not.
    gui_listview_set_selection(v, 0);
    gui_widget_set_focus(v);
    pass();
    EXPECT_EQ(pixel(X + 2, Y + 2), HEADER);  // the header background is drawn
    EXPECT_EQ(pixel(X + 2, Y + 2 + IH), WHITE);
}

TEST_F(listview_test, without_a_font_only_border_background_and_scroll_bar_are_drawn_and_touch_does_nothing) {
    gui_widget_obj* v = view(3);
    gui_widget_set_font(v, nullptr);
    // Without a font there is no row height to divide by, so even four rows, which fit at 23 each,
    // count as not fitting.
    gui_listview_add_row(v);  // no row fits: the scroll bar is shown
    // Selecting row 0 first gives the tap something to change: a tap that still worked would move
    // the selection to another row or clear it.
    gui_listview_set_selection(v, 0);
    pass();
    EXPECT_EQ(pixel(X + W - 26, Y + 6), GREY);
    EXPECT_EQ(pixel(X + 2, Y + 2), WHITE);  // no header
    tap(50, row_y(1));
    tap(X + W - 10, Y + H - 5);
    header_drag(100, {20});
    EXPECT_EQ(gui_listview_get_selection(v), 0);
    EXPECT_EQ(top(v), 0);
    EXPECT_EQ(width_of(v, 0), 100);
}

// ---- Selection and scrolling ------------------------------------------------------------------

TEST_F(listview_test, a_tap_below_the_header_selects_the_row_under_it_and_the_header_selects_nothing) {
    // The values sit on both sides of each limit. Rows change at multiples of 23 from the top
    // edge: 45 / 23 = 1 gives row 0, and 46 / 23 = 2 gives row 1. The exception is 23 itself,
    // which still belongs to the header.
    const struct {
        int16_t y_rel, selected;
    } cases[] = {{10, -1}, {23, -1}, {24, 0}, {45, 0}, {46, 1}, {80, 2}, {114, 3}};
    for (const auto& c : cases) {
        // A fresh view per case keeps an earlier selection or scroll position from deciding the
        // next result.
        gui_widget_obj* v = view(10);
        tap(50, static_cast<int16_t>(Y + c.y_rel));
        EXPECT_EQ(gui_listview_get_selection(v), c.selected) << "y " << c.y_rel;
        gui_widget_remove(&v);
        pass();
        later();
    }
}

TEST_F(listview_test, a_tap_selects_by_the_rows_of_the_scrolled_view_and_past_the_last_row_nothing) {
    gui_widget_obj* v = view(10);
    gui_listview_scroll(v, 3);
    tap(50, row_y(1));
    // The visible row is added to the scroll position: 3 + 1 = 4.
    EXPECT_EQ(gui_listview_get_selection(v), 4);
    gui_listview_remove_rows(v);
    gui_listview_add_row(v);
    later();
    // Visible row 2 would be index 2, but only one row is left, so the tap must not be cut to the
    // last row the way gui_listview_set_selection cuts its index.
    tap(50, row_y(2));
    EXPECT_EQ(gui_listview_get_selection(v), -1);
}

TEST_F(listview_test, taps_on_the_scroll_bar_ends_scroll_by_one) {
    // The buttons take 30 pixels at each end: the top one ends at 29 and the bottom one starts at
    // 86, after 115 - 30 = 85. Between them a tap leaves the position alone.
    const struct { int16_t y_rel, top; } cases[] = {{5, 1}, {29, 1}, {30, 2}, {85, 2}, {86, 3}};
    for (const auto& c : cases) {
        gui_widget_obj* v = view(10);
        // Starting at 2 of at most 6 leaves room in both directions, so a missing step cannot be
        // mistaken for a stop at an end.
        gui_listview_scroll(v, 2);
        tap(X + W - 10, static_cast<int16_t>(Y + c.y_rel));
        EXPECT_EQ(top(v), c.top) << "y " << c.y_rel;
        EXPECT_EQ(gui_listview_get_selection(v), -1);
        gui_widget_remove(&v);
        pass();
        later();
    }
}

TEST_F(listview_test, a_vertical_drag_scrolls_a_row_per_move) {
    gui_widget_obj* v = view(10);
    // Dragging upwards brings later rows into view. The distance does not set the number of rows:
    // 24 pixels up and 30 down each move the view by one.
    drag(50, 100, 0, -24);
    EXPECT_EQ(top(v), 1);
    drag(50, 60, 0, 30);
    EXPECT_EQ(top(v), 0);
    EXPECT_EQ(gui_listview_get_selection(v), -1);
}

TEST_F(listview_test, keys_move_the_selection_and_stop_at_the_ends) {
    gui_widget_obj* v = view(2);
    gui_widget_set_focus(v);
    // The first DOWN starts from no selection, -1, and lands on row 0. The repeated key at either
    // end must leave the index where it is.
    const struct {
        uint8_t key;
        int16_t selected;
    } steps[] = {{GUI_KEY_DOWN, 0}, {GUI_KEY_DOWN, 1}, {GUI_KEY_DOWN, 1}, {GUI_KEY_UP, 0}, {GUI_KEY_UP, 0}};
    for (const auto& s : steps) {
        key(s.key);
        pass();
        EXPECT_EQ(gui_listview_get_selection(v), s.selected);
    }
    // Five keys give three messages, because the two that hit an end change nothing and report
    // nothing.
    EXPECT_EQ(changes(), 3);
    // A step of 5 from row 0 in a view of two rows is cut to the last row and still counts as
    // done.
    EXPECT_EQ(gui_widget_step_selection(v, 5), 1);
    EXPECT_EQ(gui_listview_get_selection(v), 1);
}

TEST_F(listview_test, set_selection_and_scroll_stay_within_the_rows) {
    gui_widget_obj* v = view(10);
    EXPECT_EQ(gui_listview_set_selection(v, 30), 1);
    // An index past the end is cut to the last row, while a negative one means no selection.
    EXPECT_EQ(gui_listview_get_selection(v), 9);
    EXPECT_EQ(changes(), 1);
    EXPECT_EQ(gui_listview_set_selection(v, -2), 1);
    EXPECT_EQ(gui_listview_get_selection(v), -1);
    // The largest step is used because adding it to a position in 16 bits would overflow; the
    // result must still be the last valid start, 10 - 4 = 6.
    EXPECT_EQ(gui_listview_scroll(v, INT16_MAX), 1);
    EXPECT_EQ(top(v), 6);
    // Already at the end, so nothing moves and the call returns 0.
    EXPECT_EQ(gui_listview_scroll(v, 1), 0);
}

// ---- Column resizing --------------------------------------------------------------------------

TEST_F(listview_test, dragging_near_a_column_edge_in_the_header_moves_that_edge) {
    // Each move adds its own distance to the width. In the second case the finger goes from 95 to
    // 125, yet the width becomes 100 + 30 = 130, since the edge does not jump to the finger. A
    // move that would leave less than 4 is dropped whole and not cut to 4. The narrow cases test
    // that the column is chosen once per drag: after -72 column 1 is 8 wide and its edge at 108 is
    // within reach of column 0's at 100, but the next -3 must still go to column 1, giving 5.
    const struct {
        int16_t x_rel;  // where the drag starts; edges at 100, 180 and 240 from the left edge
        std::initializer_list<int16_t> moves;
        int16_t w0, w1, w2;
    } cases[] = {
        {100, {15}, 115, 80, 60},     // one move of 15 widens by 15
        {95, {15, 15}, 130, 80, 60},  // the edge follows the finger
        {109, {-20}, 80, 80, 60},     // 9 from the edge still counts
        {110, {20}, 100, 80, 60},     // 10 from every edge: nothing
        {175, {-30}, 100, 50, 60},    // column 1
        {100, {-96}, 4, 80, 60},      // down to 4
        {100, {-96, -5}, 4, 80, 60},  // and no narrower
        {100, {-97}, 100, 80, 60},    // 3 would be too narrow: refused
        {180, {-72, -3}, 100, 5, 60},  // column 1 narrowed fast to within reach of column 0's edge: kept
        {240, {-52, 4}, 100, 80, 12},  // column 2 likewise near column 1's edge
        {180, {-74, 10}, 100, 16, 60}, // and widened again: still column 1
    };
    for (const auto& c : cases) {
        gui_widget_obj* v = view(2);
        header_drag(c.x_rel, c.moves);
        EXPECT_EQ(width_of(v, 0), c.w0) << "from " << c.x_rel;
        EXPECT_EQ(width_of(v, 1), c.w1) << "from " << c.x_rel;
        EXPECT_EQ(width_of(v, 2), c.w2) << "from " << c.x_rel;
        EXPECT_EQ(gui_listview_get_selection(v), -1);  // a resize is no click
        gui_widget_remove(&v);
        pass();
    }
}

TEST_F(listview_test, a_drag_below_the_header_resizes_nothing) {
    gui_widget_obj* v = view(2);
    // The press is exactly at column 0's edge, where the same drag in the header would widen it,
    // so only the height decides here.
    press(X + 100, row_y(0));
    pass();
    move(X + 120, row_y(0));
    pass();
    release();
    pass();
    EXPECT_EQ(width_of(v, 0), 100);
}

TEST_F(listview_test, a_widened_column_is_drawn_at_its_new_width) {
    gui_widget_obj* v = view(0);
    header_drag(100, {20});
    // Stops at once if the drag did not work, because the pixel positions below assume a width of
    // 120.
    ASSERT_EQ(width_of(v, 0), 120);
    pass();
    EXPECT_EQ(pixel(X + 121, Y + 12), TITLE_LINE);  // column 0 now ends 120 after x + 2
    // The old edge line must be gone, which shows that the header was redrawn and not just added
    // to.
    EXPECT_EQ(pixel(X + 101, Y + 12), HEADER);
}

TEST_F(listview_test, columns_take_their_widths_within_limits) {
    gui_widget_obj* v = gui_listview_create(1, X, Y, W, H, desktop, probe_record, 0);
    // The array of columns does not exist until the first column is added, so code that reads it
    // must allow for null.
    EXPECT_EQ(rec(v)->columns, nullptr);
    EXPECT_EQ(gui_listview_set_column_width(v, 0, 50), 0);  // no column yet
    EXPECT_EQ(gui_listview_add_column(v, "a", 0), 1);
    EXPECT_EQ(gui_listview_add_column(v, nullptr, -5), 1);
    EXPECT_EQ(gui_listview_add_column(v, "c", 33), 1);
    EXPECT_EQ(rec(v)->column_count, 3);
    // A width of zero or less is replaced by 100, not refused.
    EXPECT_EQ(width_of(v, 0), 100);
    EXPECT_EQ(width_of(v, 1), 100);
    EXPECT_EQ(width_of(v, 2), 33);
    // The array keeps a null after its last column, so it can be walked without the count.
    EXPECT_EQ(rec(v)->columns[3], nullptr);
    // Unlike a drag, this call raises a width that is too small to 4 and succeeds.
    EXPECT_EQ(gui_listview_set_column_width(v, 1, 3), 1);
    EXPECT_EQ(width_of(v, 1), 4);
    // Index 3 is one past the last of three columns.
    EXPECT_EQ(gui_listview_set_column_width(v, 3, 50), 0);
    pass();  // a column without a title is drawn without one
}

// ---- Rows and cells ---------------------------------------------------------------------------

TEST_F(listview_test, setting_column_2_of_an_empty_row_makes_three_cells_of_which_only_the_third_has_a_string) {
    gui_widget_obj* v = view(0);
    gui_listview_row* row = gui_listview_add_row(v);
    ASSERT_EQ(gui_listview_set_item_string(v, row, 2, "third"), 1);
    int cells = 0;
    // Cells are found by their position in the row's list, so columns 0 and 1 need cells of their
    // own before column 2 can have one. Those carry a null string.
    for (auto* c : gui_list_items<gui_listview_item>(&row->cells)) {
        EXPECT_EQ(c->text == nullptr, cells < 2) << cells;
        cells++;
    }
    EXPECT_EQ(cells, 3);
    // The buffer starts with other text to show that a failed read also empties it.
    char buf[16] = "junk";
    EXPECT_EQ(gui_listview_get_item_string(v, 0, 0, buf, sizeof buf), 0);  // a cell without a string
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(gui_listview_get_item_string(v, 0, 2, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "third");
}

TEST_F(listview_test, get_item_string_copies_at_most_length_less_one_bytes) {
    gui_widget_obj* v = view(0);
    gui_listview_row* row = gui_listview_add_row(v);
    gui_listview_set_item_string(v, row, 1, "abcdef");
    // The length includes the closing zero: 4 copies "abc", and 7 is just enough for all of
    // "abcdef". The failing cases are a row past the end, column 2, for which this row has no cell
    // although the view has the column, and a row index that would be -1 as a signed 16-bit
    // number.
    const struct {
        uint16_t row, column;
        uint32_t length;
        uint8_t result;
        const char* copied;
    } cases[] = {{0, 1, 4, 1, "abc"}, {0, 1, 7, 1, "abcdef"}, {0, 1, 2, 1, "a"},
                 {1, 1, 16, 0, ""},   {0, 2, 16, 0, ""},      {0xFFFF, 0, 16, 0, ""}};
    for (const auto& c : cases) {
        char buf[20];
        memset(buf, 'x', sizeof buf);
        EXPECT_EQ(gui_listview_get_item_string(v, c.row, c.column, buf, c.length), c.result)
            << c.row << "/" << c.column;
        EXPECT_STREQ(buf, c.copied) << c.row << "/" << c.column;
        // The buffer is larger than the greatest length used, 16, so the byte just after the
        // permitted part exists and must still hold its filler.
        EXPECT_EQ(buf[c.length], 'x') << "wrote past length " << c.length;
    }
}

TEST_F(listview_test, a_cell_set_before_its_column_exists_is_drawn_once_the_column_is_added) {
    // The text is stored for column 3 while only columns 0 to 2 exist. Storing and reading must
    // work at once, and only drawing has to wait.
    gui_widget_obj* v = view(0);  // columns end at x + 242
    gui_widget_set_font(v, &gui_font_calibri_bold_8);  // one bit per pixel, rows of 10
    gui_listview_row* row = gui_listview_add_row(v);
    ASSERT_EQ(gui_listview_set_item_string(v, row, 3, "late"), 1);
    int cells = 0;
    for (auto* c : gui_list_items<gui_listview_item>(&row->cells)) {
        EXPECT_EQ(c->text == nullptr, cells < 3) << cells;
        cells++;
    }
    EXPECT_EQ(cells, 4);
    char buf[8];
    EXPECT_EQ(gui_listview_get_item_string(v, 0, 3, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "late");

    const int16_t row0 = Y + 2 + 10;
    pass();
    EXPECT_EQ(count_of(BLACK, X + 242, row0, 56, 10), 0);  // no column 3 yet: drawing stops at the last
    ASSERT_EQ(gui_listview_add_column(v, "More", 50), 1);
    pass();
    // The new column starts at x + 242, where the previous one ends, so its text begins at x +
    // 245.
    EXPECT_GT(count_of(BLACK, X + 245, row0, 44, 10), 0);  // 3 pixels into the new column
}

TEST_F(listview_test, rows_of_another_list_view_or_already_removed_are_refused) {
    gui_widget_obj* v = view(3);
    gui_widget_obj* other = view(2, 2);
    // A valid row with the wrong owner: it must be refused because it is not in v's list, and it
    // must stay where it is in the other view.
    gui_listview_row* foreign = row_at(other, 1);
    EXPECT_EQ(gui_listview_remove_row(v, foreign), 0);
    EXPECT_EQ(gui_listview_set_item_string(v, foreign, 0, "x"), 0);
    EXPECT_EQ(rec(v)->count, 3);
    EXPECT_EQ(rec(other)->count, 2);
    EXPECT_EQ(gui_list_get_nth(&rec(other)->rows, 1), &foreign->list);

    gui_listview_row* gone = row_at(v, 0);
    ASSERT_EQ(gui_listview_remove_row(v, gone), 1);
    // Taken after the real removal, so any memory released or taken by the two refused calls shows
    // up as a difference.
    const uint32_t free_after_removal = gui_mem_get_free();
    EXPECT_EQ(gui_listview_remove_row(v, gone), 0);  // never freed twice
    EXPECT_EQ(gui_listview_set_item_string(v, gone, 0, "x"), 0);
    EXPECT_EQ(gui_mem_get_free(), free_after_removal);
    EXPECT_EQ(rec(v)->count, 2);
}

TEST_F(listview_test, removing_a_row_before_the_selection_keeps_the_index) {
    gui_widget_obj* v = view(4);
    gui_listview_set_selection(v, 2);
    // Row 3 is remembered because it slides to index 2 when row 1 goes, and so becomes the
    // selected one.
    gui_listview_row* third = row_at(v, 3);
    EXPECT_EQ(gui_listview_remove_row(v, row_at(v, 1)), 1);
    EXPECT_EQ(gui_listview_get_selection(v), 2);
    EXPECT_EQ(row_at(v, 2), third);  // the selection moved down one row
    // The single message comes from setting the selection. The index stays 2, so the removal sends
    // none although another row is now selected.
    EXPECT_EQ(changes(), 1);
}

TEST_F(listview_test, removing_the_selected_row_clears_the_selection) {
    gui_widget_obj* v = view(4);
    gui_listview_set_selection(v, 2);
    EXPECT_EQ(gui_listview_remove_row(v, row_at(v, 2)), 1);
    EXPECT_EQ(gui_listview_get_selection(v), -1);
    // One message for selecting and one for clearing.
    EXPECT_EQ(changes(), 2);
}

TEST_F(listview_test, removing_every_row_clears_the_selection_and_frees_rows_and_cells) {
    gui_widget_obj* v = view(0);
    // Measured after the columns were added, since removing the rows must leave the columns
    // allocated.
    const uint32_t before = gui_mem_get_free();
    for (int i = 0; i < 5; i++) gui_listview_set_item_string(v, gui_listview_add_row(v), 2, "x");
    gui_listview_set_selection(v, 3);
    EXPECT_EQ(gui_listview_remove_rows(v), 1);
    EXPECT_EQ(rec(v)->count, 0);
    EXPECT_EQ(rec(v)->rows.first, nullptr);
    EXPECT_EQ(gui_listview_get_selection(v), -1);
    EXPECT_EQ(changes(), 2);
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(listview_test, allocation_failures_refuse_and_keep_what_was_made) {
    gui_widget_obj* v = view(1);
    gui_listview_row* empty = gui_listview_add_row(v);
    {
        // The squeeze lasts until the end of its block. Each block has to close before the checks
        // below, which need the heap back for the final retry.
        heap_squeeze full(0);
        EXPECT_EQ(gui_listview_add_row(v), nullptr);
        EXPECT_EQ(gui_listview_add_column(v, "more", 10), 0);
    }
    {
        // Column 2 of an empty row needs three cells and a string, but there is room for just one
        // cell, so the call fails halfway.
        heap_squeeze room_for_one_cell(sizeof(gui_listview_item));
        EXPECT_EQ(gui_listview_set_item_string(v, empty, 2, "x"), 0);
    }
    EXPECT_EQ(rec(v)->count, 2);
    EXPECT_EQ(rec(v)->column_count, 3);
    int cells = 0;
    for (auto* c : gui_list_items<gui_listview_item>(&empty->cells)) cells += c->text == nullptr;
    EXPECT_EQ(cells, 1);  // the cell made before the failure is kept, empty
    // The retry carries on from the cell that was kept.
    EXPECT_EQ(gui_listview_set_item_string(v, empty, 2, "x"), 1);
}

TEST_F(listview_test, the_row_count_stops_at_its_largest_value) {
    // Created directly and without columns, so the many rows stay without cells and take as little
    // of the heap as possible.
    gui_widget_obj* v = gui_listview_create(1, X, Y, W, H, desktop, probe_record, 0);
    gui_widget_set_font(v, nullptr);
    // ASSERT ends the test at the first failure; EXPECT would report one for each remaining row.
    for (int i = 0; i < INT16_MAX; i++) ASSERT_NE(gui_listview_add_row(v), nullptr) << i;
    EXPECT_EQ(gui_listview_add_row(v), nullptr);
    EXPECT_EQ(rec(v)->count, INT16_MAX);
}

// ---- Lifetime and checks ----------------------------------------------------------------------

TEST_F(listview_test, a_refused_removal_keeps_rows_cells_and_columns) {
    gui_widget_obj* parent = probe_create(9, 0, 0, 400, 300, desktop, true);
    gui_widget_obj* v = gui_listview_create(1, X, Y, W, H, parent, probe_record, 0);
    // The sibling's callback refuses, which stops the removal of the whole parent. v must not have
    // given up its records by then, whatever the order in which the children are asked.
    gui_listview_create(2, X, 150, W, H, parent, refuse_removal, 0);
    gui_listview_add_column(v, "Name", 100);
    gui_listview_set_item_string(v, gui_listview_add_row(v), 0, "kept");
    // Removal takes the address of a handle, so a copy is passed and parent itself cannot be
    // altered.
    gui_widget_obj* handle = parent;
    ASSERT_EQ(gui_widget_remove(&handle), 0);
    pass();
    char buf[8];
    EXPECT_EQ(gui_listview_get_item_string(v, 0, 0, buf, sizeof buf), 1);
    EXPECT_STREQ(buf, "kept");
    EXPECT_EQ(rec(v)->column_count, 1);
}

TEST_F(listview_test, creating_filling_and_removing_returns_the_heap_to_its_start) {
    // Work still waiting from the set-up is finished first, so that it cannot shift the baseline.
    pass();
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* v = view(32);
    gui_listview_set_color(v, GUI_LISTVIEW_COLOR_BORDER, 0xFF112233);
    gui_listview_set_selection(v, 5);
    gui_listview_remove_row(v, row_at(v, 7));
    ASSERT_EQ(gui_widget_remove(&v), 1);
    // The heap is compared after a further pass, once the removal has been fully worked off.
    pass();
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(listview_test, functions_refuse_other_kinds_missing_rows_and_bad_buffers) {
    gui_widget_obj* other = probe_create(5, 0, 0, 10, 10, desktop);
    gui_widget_obj* v = view(1);
    char buf[8];
    // A list of exactly one entry, so each call below must report one failed parameter check, from
    // this module and no other. The inner EXPECT checks the return value in the same run.
    const std::vector<std::string> listview(1, "src/widget/gui_listview");
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_add_column(other, "x", 10), 0); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_add_row(other), nullptr); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_remove_rows(nullptr), 0); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_remove_row(v, nullptr), 0); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_set_item_string(v, nullptr, 0, "x"), 0); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_get_item_string(v, 0, 0, nullptr, 8), 0); }), listview);
    // A length of 1 has room only for the closing zero and is refused; 2 is the smallest that
    // works.
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_get_item_string(v, 0, 0, buf, 1), 0); }), listview);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_listview_get_selection(other), -1); }), listview);
    // None of the refused calls may have added or removed a row.
    EXPECT_EQ(rec(v)->count, 1);
}

}  // namespace
