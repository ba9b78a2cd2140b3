// Layout of gui_draw_text: which characters land on which line and where, read back from the
// layer with the self-describing glyphs of the mono test font (advance 10, line height 10).
#include "text_fixture.h"

namespace {

constexpr uint8_t ML = GUI_TEXT_FLAG_MULTILINE;
constexpr uint8_t KEEP = GUI_TEXT_FLAG_SHOW_LAST_LINES;

class text_layout_test : public text_test {
protected:
    const gui_font& mono = fonts().mono;
};

// ---- Fitting characters on a line ----------------------------------------------------------------

struct fit_case {
    const char* name;
    uint8_t flags;
    const char* line1;
    const char* line2;
};

TEST_F(text_layout_test, a_character_fits_single_line_at_the_box_edge_but_not_a_multi_line) {
    const fit_case cases[] = {
        {"single line: the fifth ends at 50 and fits, the sixth is dropped", 0, "abcde", ""},
        {"multi-line: the fifth would reach 50, not less than 50: next line", ML, "abcd", "ef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear(white);
        auto p = box(0, 0, 50, 40, c.flags);
        draw(mono, "abcdef", p);
        EXPECT_EQ(read_line(0, 0), c.line1);
        EXPECT_EQ(read_line(0, 10), c.line2);
    }
}

TEST_F(text_layout_test, a_word_that_does_not_fit_moves_to_the_next_line_without_the_space) {
    // Centred: a first line of width 30 ("aaa" without its space) starts at (60 - 30) / 2.
    auto p = box(0, 0, 60, 40, ML, GUI_ALIGN_H_CENTER);
    draw(mono, "aaa bbb", p);
    EXPECT_EQ(read_line(15, 0), "aaa");
    EXPECT_EQ(read_line(15, 10), "bbb");
    EXPECT_EQ(ink().x1, 15);
}

TEST_F(text_layout_test, a_single_word_wider_than_the_box_breaks_at_the_first_character_that_does_not_fit) {
    auto p = box(0, 0, 45, 40, ML);
    draw(mono, "abcdefgh", p);
    EXPECT_EQ(read_line(0, 0), "abcd");
    EXPECT_EQ(read_line(0, 10), "efgh");
}

TEST_F(text_layout_test, spaces_at_a_line_start_are_skipped_unless_kept_as_typed) {
    const struct {
        uint8_t flags;
        int first_x;
    } cases[] = {{ML, 0}, {ML | KEEP, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        clear(white);
        auto p = box(0, 0, 100, 40, c.flags);
        draw(mono, "  ab", p);
        EXPECT_EQ(read_line(c.first_x, 0), "ab");
        EXPECT_EQ(ink().x1, c.first_x);
    }
}

TEST_F(text_layout_test, invalid_bytes_among_skipped_leading_spaces_do_not_shift_the_line) {
    auto p = box(0, 0, 100, 40, ML);
    draw(mono, "  \xFF ab\n \x80 cd", p);
    EXPECT_EQ(read_line(0, 0), "ab");
    EXPECT_EQ(read_line(0, 10), "cd");
}

TEST_F(text_layout_test, trailing_spaces_are_trimmed_from_the_line_width_unless_kept) {
    const struct {
        uint8_t flags;
        const char* text;
        int x;  // right aligned in a box 100 wide: 100 - line width
    } cases[] = {
        {ML, "ab  ", 80},          // end of text in spaces
        {ML | KEEP, "ab  ", 60},   // kept as typed
        {ML, "ab  cdefghij", 80},  // line broken inside the word after the spaces
        {ML | KEEP, "ab cdefghij", 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clear(white);
        auto p = box(0, 0, 100, 40, c.flags, GUI_ALIGN_H_RIGHT);
        draw(mono, c.text, p);
        EXPECT_EQ(read_line(c.x, 0), "ab");
        EXPECT_EQ(at(c.x - 1, 2), white);
    }
}

TEST_F(text_layout_test, line_feeds_end_lines_and_carriage_returns_count_as_spaces) {
    auto p = box(0, 0, 100, 60, ML);
    draw(mono, "\nab\r\ncd\rxy", p);
    EXPECT_EQ(read_line(0, 0), "");  // a line feed at the start: an empty first line
    EXPECT_EQ(read_line(0, 10), "ab");
    EXPECT_EQ(read_line(0, 20), "cd");
    EXPECT_EQ(read_line(30, 20), "xy");  // the carriage return took a space's place
    EXPECT_EQ(ink().y2, 29);
}

TEST_F(text_layout_test, a_single_line_ignores_line_feeds_as_breaks) {
    auto p = box(0, 0, 200, 40);
    draw(mono, "ab\ncd", p);
    EXPECT_EQ(read_line(0, 0), "ab");
    EXPECT_EQ(read_line(30, 0), "cd");  // the line feed is drawn as a space
    EXPECT_EQ(ink().y2, 9);
}

TEST_F(text_layout_test, a_single_line_gives_line_feeds_no_width_but_draws_them_as_spaces) {
    // Right aligned: the line is 40 wide (a, b, c, d), so it starts at 60, yet the line feed still
    // moves the pen by a space's advance when drawn.
    auto p = box(0, 0, 100, 40, 0, GUI_ALIGN_H_RIGHT);
    draw(mono, "ab\ncd", p);
    EXPECT_EQ(read_line(60, 0), "ab");
    EXPECT_EQ(read_line(90, 0), "cd");
    EXPECT_EQ(ink().x1, 60);
}

TEST_F(text_layout_test, a_space_that_does_not_fit_starts_the_next_line_skipped_or_kept) {
    // "abcd" fills 40 of 45; the space would reach 50. Without SHOW_LAST_LINES the next line skips
    // it. With it the space is measured: "efgh" after it does not fit, moves down, and the space
    // is a line of its own.
    const struct {
        uint8_t flags;
        int efgh_top;
    } cases[] = {{ML, 10}, {ML | KEEP, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        clear(white);
        auto p = box(0, 0, 45, 60, c.flags);
        draw(mono, "abcd efgh", p);
        EXPECT_EQ(read_line(0, 0), "abcd");
        EXPECT_EQ(read_line(0, c.efgh_top), "efgh");
        EXPECT_EQ(ink(), (rect{0, 1, 38, c.efgh_top + 9}));
    }
}

// ---- Unknown characters --------------------------------------------------------------------------

TEST_F(text_layout_test, a_code_point_beyond_the_font_is_drawn_as_question_mark_with_its_advance) {
    auto p = box(0, 0, 200, 20);
    draw(mono, "a\xC3\xA9" "b", p);  // U+00E9 is above last_char 0x7E
    EXPECT_EQ(read_char(0, 0), 'a');
    EXPECT_EQ(read_char(10, 0), '?');
    EXPECT_EQ(read_char(25, 0), 'b');  // '?' advances 15
}

TEST_F(text_layout_test, without_question_mark_an_unknown_character_is_skipped_and_takes_no_room) {
    auto p = box(0, 0, 200, 20);
    draw(fonts().noq, "a\xC3\xA9" "b", p);
    EXPECT_EQ(read_line(0, 0), "ab");
}

// ---- SHOW_END --------------------------------------------------------------------------------------

TEST_F(text_layout_test, show_end_keeps_the_tail_that_fits_and_moves_the_box_x) {
    auto p = box(100, 0, 35, 20, GUI_TEXT_FLAG_SHOW_END);
    draw(mono, "abcdef", p);
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(read_line(105, 0), "def");
    EXPECT_EQ(ink(), (rect{105, 1, 133, 9}));
}

// The tail shown sits, in colours too, where the same tail sits without the flag in the box as
// it stands after the call: left-aligned the box's x moves so that the tail ends at the right
// edge; centred or right-aligned x stays and the alignment places the tail.
TEST_F(text_layout_test, show_end_places_the_tail_as_the_same_text_without_the_flag_in_every_alignment) {
    const struct {
        uint8_t align;
        int width;
        int x_after;  // of the box, from 100
        int ink_x1;   // where "def" starts
    } cases[] = {
        {GUI_ALIGN_H_LEFT, 35, 105, 105},   {GUI_ALIGN_H_CENTER, 35, 100, 102}, {GUI_ALIGN_H_RIGHT, 35, 100, 105},
        {GUI_ALIGN_H_LEFT, 37, 107, 107},   {GUI_ALIGN_H_CENTER, 37, 100, 103}, {GUI_ALIGN_H_RIGHT, 37, 100, 107},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << int(c.align) << ", width " << c.width);
        clear(white);
        auto p = box(100, 0, c.width, 20, GUI_TEXT_FLAG_SHOW_END, c.align);
        p.color1_width = 15;  // the colour boundary moves with the box's x, and only with it
        draw(mono, "abcdef", p);
        EXPECT_EQ(p.x, c.x_after);
        EXPECT_EQ(read_line(c.ink_x1, 0), "def");
        EXPECT_EQ(ink().x1, c.ink_x1);
        const std::vector<uint32_t> shown = frame();

        clear(white);
        auto plain = box(p.x, 0, c.width, 20, 0, c.align);
        plain.color1_width = 15;
        draw(mono, "def", plain);
        EXPECT_TRUE(frame() == shown) << "the same tail without the flag";
    }
}

TEST_F(text_layout_test, show_end_steps_over_invalid_bytes_at_the_end) {
    auto p = box(100, 0, 35, 20, GUI_TEXT_FLAG_SHOW_END);
    draw(mono, "abcdef\xFF\xC3", p);
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(read_line(105, 0), "def");
}

TEST_F(text_layout_test, bytes_that_complete_no_character_draw_nothing) {
    const char* texts[] = {"ab\xFF", "ab\xC3", "ab\xE2\x82", "a\x80\x80" "b"};
    for (const char* t : texts) {
        for (uint8_t flags : {uint8_t{0}, ML}) {
            clear(white);
            auto p = box(0, 0, 100, 20, flags);
            draw(mono, t, p);
            EXPECT_EQ(read_line(0, 0), "ab");
            EXPECT_EQ(ink().x2, 18);
        }
    }
}

TEST_F(text_layout_test, show_end_leaves_a_text_that_fits_untouched) {
    auto p = box(100, 0, 35, 20, GUI_TEXT_FLAG_SHOW_END);
    draw(mono, "ab", p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(read_line(100, 0), "ab");
}

// ---- Placement in the box ----------------------------------------------------------------------------

TEST_F(text_layout_test, alignment_places_the_line_in_the_box) {
    // "ab" is 20 wide and one line of 10 in a box at (100, 50) of 61 x 31.
    const struct {
        uint8_t align;
        int x, top;
    } cases[] = {
        {GUI_ALIGN_H_LEFT | GUI_ALIGN_V_TOP, 100, 50},
        {GUI_ALIGN_H_CENTER | GUI_ALIGN_V_TOP, 120, 50},
        {GUI_ALIGN_H_RIGHT | GUI_ALIGN_V_TOP, 141, 50},
        {GUI_ALIGN_H_LEFT | GUI_ALIGN_V_CENTER, 100, 60},
        {GUI_ALIGN_H_CENTER | GUI_ALIGN_V_BOTTOM, 120, 71},
        {GUI_ALIGN_H_RIGHT | GUI_ALIGN_V_BOTTOM, 141, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.align));
        clear(white);
        auto p = box(100, 50, 61, 31, 0, c.align);
        draw(mono, "ab", p);
        EXPECT_EQ(read_line(c.x, c.top), "ab");
        EXPECT_EQ(ink(), (rect{c.x, c.top + 1, c.x + 18, c.top + 9}));
    }
}

TEST_F(text_layout_test, a_text_taller_than_the_box_starts_at_the_top_or_with_last_lines_ends_at_the_bottom) {
    // Three lines of 10 ("ab", "cd", "ef") in a box 15 high: centring would start above the box.
    auto p = box(0, 0, 35, 15, ML, GUI_ALIGN_V_CENTER);
    draw(mono, "ab cd ef", p);
    EXPECT_EQ(read_line(0, 0), "ab");
    EXPECT_EQ(read_line(0, 10), "cd");     // cut at the box bottom (row 15) but readable
    EXPECT_EQ(ink().y2, 15);

    clear(white);
    p = box(0, 0, 35, 15, ML | KEEP, GUI_ALIGN_V_CENTER);
    draw(mono, "ab cd ef", p);
    EXPECT_EQ(read_line(0, 5), "ef");      // last line ends at the box bottom: lines at -15, -5, 5
    EXPECT_EQ(ink(), (rect{0, 0, 18, 14}));
}

TEST_F(text_layout_test, vertical_start_is_kept_in_the_box_then_scrolled_unless_last_lines_overflow) {
    // A box at y 20, 15 high; "ab cd ef" wraps into three lines of 10 in a box 35 wide, "ab" is one.
    const struct {
        const char* name;
        uint8_t flags, align;
        const char* text;
        int scroll, first_top;
    } cases[] = {
        {"bottom, fits", ML, GUI_ALIGN_V_BOTTOM, "ab", 0, 25},
        {"bottom, taller: raised to the box top, then scrolled", ML, GUI_ALIGN_V_BOTTOM, "ab cd ef", 7, 13},
        {"last lines, fits: scrolled", ML | KEEP, GUI_ALIGN_V_TOP, "ab", 5, 15},
        {"last lines, taller: ends at the box bottom, scroll ignored", ML | KEEP, GUI_ALIGN_V_TOP, "ab cd ef", 7, 5},
        {"last lines without multi-line: scrolled", KEEP, GUI_ALIGN_V_TOP, "ab", 5, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear(white);
        auto p = box(0, 20, 35, 15, c.flags, c.align);
        p.scroll_y = static_cast<gui_dim>(c.scroll);
        draw(mono, c.text, p);
        EXPECT_EQ(read_line(0, c.first_top), "ab");
        EXPECT_EQ(ink().y1, c.first_top + 1);
    }
}

TEST_F(text_layout_test, scroll_moves_the_text_up) {
    auto p = box(0, 20, 100, 30);
    p.scroll_y = 5;
    draw(mono, "ab", p);
    EXPECT_EQ(read_line(0, 15), "ab");
}

TEST_F(text_layout_test, line_height_zero_becomes_the_font_size_and_stays_in_the_record) {
    auto p = box(0, 0, 30, 60, ML);
    draw(mono, "ab cd", p);
    EXPECT_EQ(p.line_height, 10);
    EXPECT_EQ(read_line(0, 10), "cd");

    clear(white);
    p.line_height = 14;
    draw(mono, "ab cd", p);
    EXPECT_EQ(read_line(0, 14), "cd");
}

// ---- Nothing to draw ---------------------------------------------------------------------------------

TEST_F(text_layout_test, an_empty_string_or_a_box_too_narrow_for_the_first_character_draws_nothing) {
    const struct {
        const char* text;
        int width;
        uint8_t flags;
    } cases[] = {{"", 100, 0}, {"", 100, ML}, {"ab", 9, 0}, {"ab\ncd", 10, ML}, {"  ab", 5, ML}, {"ab", 0, 0},
                 {"ab", -50, ML}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gui_headless_reset_counters();
        auto p = box(0, 0, c.width, 40, c.flags);
        draw(mono, c.text, p);
        EXPECT_EQ(gui_headless_count.set_pixel, 0u);
        EXPECT_EQ(ink(), (rect{0, 0, 0, 0}));
    }
}

// ---- Measuring ----------------------------------------------------------------------------------------

TEST_F(text_layout_test, measuring_gives_the_widest_line_and_the_line_count_times_line_height) {
    const struct {
        const char* text;
        uint8_t flags;
        int32_t w, h;
    } cases[] = {
        {"abcdef", 0, 50, 10},        // single line: what fits
        {"abcdef", ML, 40, 20},       // "abcd" / "ef"
        {"ab cde\nf", ML, 30, 30},    // "ab" / "cde" / "f"
        {"ab\n", ML, 20, 10},         // a final line feed opens no line
        {"", ML, 0, 0},
        {"ab", ML, 0, 0},             // box too narrow: no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto p = box(0, 0, c.h == 0 && *c.text ? 5 : 50, 40, c.flags);
        int32_t w = -1, h = -1;
        ASSERT_EQ(gui_text_measure(&mono, c.text, &p, &w, &h), 1);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
}

}  // namespace
