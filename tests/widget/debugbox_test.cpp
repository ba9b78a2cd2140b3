// Debug box: copied lines appended at the bottom with the oldest dropped past the maximum, a view
// that jumps to the newest line on every append, scrolling back by fast drags only, and no
// reaction to clicks or keys.
#include <string>
#include <vector>

#include "gui_core.h"
#include "gui_debugbox.h"
#include "heap_squeeze.h"
#include "list_fixture.h"

namespace {

// A debug box is filled with numbered lines, then scrolled, dragged, tapped or removed, and its
// record is read directly to see which lines it holds and which comes first in view. With five
// rows, the newest view of n lines starts at n - 5, or at 0 when all fit; most expected positions
// follow from that. Simulated input takes effect in pass(), so checks on its result come after
// one.
constexpr int16_t X = 10, Y = 10, W = 200, H = 115;  // five rows of 23

class debugbox_test : public list_test {
protected:
    gui_widget_obj* log_box(gui_id id = 1, gui_widget_callback cb = probe_record) {
        return gui_debugbox_create(id, X, Y, W, H, desktop, cb, 0);
    }
    // An unchecked downcast: only a widget made by gui_debugbox_create may be passed, as another
    // kind's record lacks these fields.
    static gui_debugbox* rec(gui_widget_obj* d) { return static_cast<gui_debugbox*>(d); }
    static int16_t top(gui_widget_obj* d) { return rec(d)->visible_start; }
    // Appends "line 0" ... "line n-1" from one reused buffer.
    static void append(gui_widget_obj* d, int n, int first = 0) {
        char buf[32];
        for (int i = first; i < first + n; i++) {
            snprintf(buf, sizeof buf, "line %d", i);
            ASSERT_EQ(gui_debugbox_add_string(d, buf), 1);
        }
    }
    // Copies the texts from oldest to newest, so the result stays valid when the box later frees
    // its lines.
    static std::vector<std::string> lines(gui_widget_obj* d) {
        std::vector<std::string> out;
        for (auto* l : gui_list_items<gui_debugbox_item>(&rec(d)->items)) out.emplace_back(l->text);
        return out;
    }
};

TEST_F(debugbox_test, appended_strings_are_copied) {
    gui_widget_obj* d = log_box();
    char buf[] = "first";
    gui_debugbox_add_string(d, buf);
    // Same length as the first text, so it fits the buffer and changes every character the box
    // could still be pointing at.
    strcpy(buf, "xxxxx");
    gui_debugbox_add_string(d, buf);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"first", "xxxxx"}));
}

TEST_F(debugbox_test, the_sixteenth_line_pushes_out_the_first) {
    gui_widget_obj* d = log_box();
    append(d, 16);
    EXPECT_EQ(rec(d)->count, 15);
    EXPECT_EQ(lines(d).front(), "line 1");
    EXPECT_EQ(lines(d).back(), "line 15");
}

TEST_F(debugbox_test, a_lower_maximum_takes_effect_at_the_next_append) {
    gui_widget_obj* d = log_box();
    append(d, 15);
    EXPECT_EQ(gui_debugbox_set_max_items(d, 5), 1);
    EXPECT_EQ(rec(d)->count, 15);
    append(d, 1, 15);
    EXPECT_EQ(lines(d), (std::vector<std::string>{"line 11", "line 12", "line 13", "line 14", "line 15"}));
}

TEST_F(debugbox_test, the_count_never_passes_the_largest_maximum) {
    gui_widget_obj* d = log_box();
    gui_widget_set_font(d, nullptr);  // keeps the appends cheap; rows play no part here
    ASSERT_EQ(gui_debugbox_set_max_items(d, INT16_MAX), 1);
    // Runs 32768 times, one more than the maximum of 32767, so exactly the line named "oldest" has
    // to go. The counter is an int because an int16_t could never exceed INT16_MAX and the loop
    // would not end.
    for (int i = 0; i <= INT16_MAX; i++) ASSERT_EQ(gui_debugbox_add_string(d, i == 0 ? "oldest" : "x"), 1);
    EXPECT_EQ(rec(d)->count, INT16_MAX);
    EXPECT_EQ(lines(d).front(), "x");
}

TEST_F(debugbox_test, a_line_that_cannot_be_allocated_pushes_nothing_out) {
    gui_widget_obj* d = log_box();
    append(d, 15);
    {
        heap_squeeze full(0);
        EXPECT_EQ(gui_debugbox_add_string(d, "lost"), 0);
    }
    EXPECT_EQ(rec(d)->count, 15);
    EXPECT_EQ(lines(d).front(), "line 0");
    EXPECT_EQ(lines(d).back(), "line 14");
}

TEST_F(debugbox_test, every_append_shows_the_newest_line_in_the_last_row) {
    gui_widget_obj* d = log_box();
    append(d, 3);
    EXPECT_EQ(top(d), 0);  // all fit
    append(d, 7, 3);
    // Ten lines in five rows: 10 - 5 = 5.
    EXPECT_EQ(top(d), 5);
    EXPECT_EQ(gui_debugbox_scroll(d, -3), 1);
    EXPECT_EQ(top(d), 2);
    append(d, 1, 10);
    // Eleven lines give 11 - 5 = 6. The view was scrolled back to 2, so the append jumps to the
    // end instead of moving on by one.
    EXPECT_EQ(top(d), 6);
}

TEST_F(debugbox_test, the_rows_show_the_lines_from_the_first_visible_one_in_order) {
    // Each line is one W wider than the one before, so the ink of a row tells which line it shows.
    static const char* const widths[] = {"W", "WW", "WWW", "WWWW", "WWWWW", "WWWWWW", "WWWWWWW"};
    gui_widget_obj* d = log_box();
    gui_widget_set_font(d, &gui_font_calibri_bold_8);  // rows of 10: eleven fit
    ASSERT_EQ(gui_debugbox_set_max_items(d, 7), 1);
    gui_widget_set_size(d, W, 53);  // five rows of 10
    for (const char* s : widths) gui_debugbox_add_string(d, s);
    pass();
    // Seven lines in five rows start at 7 - 5 = 2, so row 0 shows widths[2], three W wide, and row
    // r shows r + 3 of them.
    ASSERT_EQ(top(d), 2);
    const int ink_per_w = count_of(BLACK, X + 4, Y + 2, 150, 10) / 3;  // row 0 shows "WWW"
    // Without any ink, the loop below would compare 0 with 0 and pass on an empty box.
    ASSERT_GT(ink_per_w, 0);
    for (int row = 0; row < 5; row++) {
        EXPECT_EQ(count_of(BLACK, X + 4, Y + 2 + row * 10, 150, 10), ink_per_w * (row + 3)) << "row " << row;
    }
}

TEST_F(debugbox_test, lines_are_drawn_in_the_text_colour_on_the_background_colour) {
    gui_widget_obj* d = log_box();
    gui_widget_set_font(d, &gui_font_calibri_bold_8);
    gui_debugbox_set_color(d, GUI_DEBUGBOX_COLOR_BG, 0xFF102030);
    gui_debugbox_set_color(d, GUI_DEBUGBOX_COLOR_TEXT, 0xFF405060);
    append(d, 1);
    pass();
    // Left of where the text starts, so only the background can show here.
    EXPECT_EQ(pixel(X + 2, Y + 2), 0xFF102030u);
    EXPECT_GT(count_of(0xFF405060, X + 4, Y + 2, 60, 10), 0);
    EXPECT_EQ(count_of(0xFF405060, X + 2, Y + 2, 2, 10), 0);  // text starts at x + 4
}

TEST_F(debugbox_test, the_auto_scroll_bar_appears_when_the_lines_no_longer_fit) {
    gui_widget_obj* d = log_box();
    append(d, 5);
    pass();
    // Five lines just fill the five rows; the sixth brings the bar. The same pixel is read each
    // time, white without the bar and grey with it.
    EXPECT_EQ(pixel(184, 16), WHITE);
    append(d, 1, 5);
    pass();
    EXPECT_EQ(pixel(184, 16), GREY);                         // the bar's top button
    EXPECT_EQ(gui_debugbox_set_slider_visibility(d, 0), 0);  // auto mode
    gui_debugbox_set_slider_auto(d, 0);
    // Accepted now that auto mode is off. Six lines still do not fit, so the white pixel below
    // shows that this call hid the bar.
    EXPECT_EQ(gui_debugbox_set_slider_visibility(d, 0), 1);
    pass();
    EXPECT_EQ(pixel(184, 16), WHITE);
}

TEST_F(debugbox_test, only_a_move_of_more_than_a_row_per_sample_scrolls_and_down_shows_newer_lines) {
    gui_widget_obj* d = log_box();
    append(d, 10);  // top 5
    press(50, 60);
    pass();
    // The finger starts at y 60, and each entry gives its next position with the first visible
    // line expected then. Slow samples do not add up: four of 20 scroll nothing. A fast one
    // scrolls a single line, whether it moved 24 or 31. The last one is fast too, but 5 is already
    // the end for ten lines. The drag keeps working above the box and the screen.
    const struct {
        int16_t y, top;
    } moves[] = {{40, 5},  {20, 5},  {0, 5}, {-20, 5},  // 20 per sample, 80 in all: slow
                 {-44, 4}, {-68, 3},                    // 24 up per sample: older lines
                 {-91, 3},                              // 23: not more than a row
                 {-61, 4}, {-30, 5}, {0, 5}};           // down: newer, never past the newest
    for (const auto& m : moves) {
        move(50, m.y);
        // One pass per move, so that each position is handled as a sample of its own and not
        // merged with the next.
        pass();
        EXPECT_EQ(top(d), m.top) << "y " << m.y;
    }
    release();
    pass();
}

TEST_F(debugbox_test, clicks_and_keys_change_nothing_and_tab_still_moves_the_focus) {
    gui_widget_obj* d = log_box();
    gui_widget_obj* next = probe_create(2, 300, 300, 20, 20, desktop);
    append(d, 10);
    // Moves the view from 5 to 3, which leaves room both ways, so a reaction to a tap or key in
    // either direction would show.
    gui_debugbox_scroll(d, -2);
    tap(X + 195, Y + 5);  // where a list box has its scroll-up zone
    tap(50, 40);
    key(GUI_KEY_DOWN);
    key(GUI_KEY_UP);
    pass();
    EXPECT_EQ(top(d), 3);
    EXPECT_EQ(gui_core.focused_widget, d);
    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, next);
}

TEST_F(debugbox_test, scroll_stays_within_the_lines) {
    gui_widget_obj* d = log_box();
    append(d, 10);
    // Already at the newest line, so nothing moves and the call answers 0. The extreme steps after
    // it are cut to the ends of the range, 0 and 5.
    EXPECT_EQ(gui_debugbox_scroll(d, 1), 0);
    EXPECT_EQ(gui_debugbox_scroll(d, INT16_MIN), 1);
    EXPECT_EQ(top(d), 0);
    EXPECT_EQ(gui_debugbox_scroll(d, INT16_MAX), 1);
    EXPECT_EQ(top(d), 5);
}

TEST_F(debugbox_test, a_refused_removal_keeps_the_lines) {
    gui_widget_obj* parent = probe_create(9, 0, 0, 400, 300, desktop, true);
    gui_widget_obj* d = gui_debugbox_create(1, X, Y, W, H, parent, probe_record, 0);
    // This sibling is created after the filled box and refuses the removal of the whole subtree. A
    // box that freed its lines on merely being asked would have lost them for a removal that never
    // happens.
    gui_debugbox_create(2, X, 150, W, H, parent, refuse_removal, 0);
    append(d, 4);
    gui_widget_obj* handle = parent;
    ASSERT_EQ(gui_widget_remove(&handle), 0);
    pass();
    EXPECT_EQ(lines(d).size(), 4u);
    EXPECT_EQ(rec(d)->count, 4);
}

TEST_F(debugbox_test, creating_filling_and_removing_returns_the_heap_to_its_start) {
    // Finishes work left from the set-up, so that it does not shift the starting figure.
    pass();
    const uint32_t before = gui_mem_get_free();
    gui_widget_obj* d = log_box();
    append(d, 40);  // 25 pushed out on the way
    // A colour of its own is one more allocation the removal has to give back.
    gui_debugbox_set_color(d, GUI_DEBUGBOX_COLOR_BG, 0xFF000001);
    ASSERT_EQ(gui_widget_remove(&d), 1);
    // The deletion happens in this pass; measured before it, the heap would still be short.
    pass();
    EXPECT_EQ(gui_mem_get_free(), before);
}

TEST_F(debugbox_test, functions_refuse_other_kinds_missing_strings_and_maxima_below_one) {
    gui_widget_obj* other = probe_create(5, 0, 0, 10, 10, desktop);
    gui_widget_obj* d = log_box();
    // Every refused call is wrapped separately, so each must fail exactly one check, and in this
    // module.
    const std::vector<std::string> debugbox(1, "src/widget/gui_debugbox");
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_debugbox_add_string(other, "x"), 0); }), debugbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_debugbox_add_string(d, nullptr), 0); }), debugbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_debugbox_scroll(nullptr, 1), 0); }), debugbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_debugbox_set_max_items(d, 0), 0); }), debugbox);
    EXPECT_EQ(param_checks_of([&] { EXPECT_EQ(gui_debugbox_set_max_items(d, -3), 0); }), debugbox);
    // Still the default maximum and no lines: the refused calls wrote nothing.
    EXPECT_EQ(rec(d)->max_count, 15);
    EXPECT_EQ(rec(d)->count, 0);
}

}  // namespace
