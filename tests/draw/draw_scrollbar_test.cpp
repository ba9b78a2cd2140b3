// The scroll bar: buttons, track and a thumb whose size and position follow the entries.
#include "draw_fixture.h"

namespace {

constexpr gui_color black = 0xFF000000, light = 0xFFAAAAAA, dark = 0xFF555555, grey = 0xFF848484;

// A bar at (100, 20), 15 wide: buttons of 10, a track of 50 rows (30 .. 79).
gui_draw_scrollbar_desc bar(uint32_t total, uint32_t visible, uint32_t top, gui_dim height = 70) {
    gui_draw_scrollbar_desc sb;
    gui_draw_scrollbar_init(&sb);
    sb.x = 100;
    sb.y = 20;
    sb.width = 15;
    sb.height = height;
    sb.entries_total = total;
    sb.entries_visible = visible;
    sb.entries_top = top;
    return sb;
}

class draw_scrollbar_test : public draw_test {
protected:
    // Rows of the thumb: the raised frames whose black top and bottom edges lie inside the track.
    void expect_thumb(int first, int last) {
        for (int y = 30; y < 80; y++) {
            const bool edge = y == first || y == last;
            EXPECT_EQ(at(107, y), edge ? black : (y == first + 1 ? light : (y == last - 1 ? dark : grey)))
                << "row " << y;
        }
    }
};

}  // namespace

TEST_F(draw_scrollbar_test, init_sets_every_field_to_zero) {
    gui_draw_scrollbar_desc sb;
    std::memset(&sb, 0xA5, sizeof sb);
    gui_draw_scrollbar_init(&sb);
    EXPECT_EQ(sb.x | sb.y | sb.width | sb.height, 0);
    EXPECT_EQ(sb.dir | sb.entries_total | sb.entries_visible | sb.entries_top, 0u);
}

TEST_F(draw_scrollbar_test, buttons_are_raised_grey_boxes_at_both_ends) {
    const gui_draw_scrollbar_desc sb = bar(100, 10, 0);
    gui_draw_scrollbar(&disp, &sb);
    for (int top : {20, 80}) {
        EXPECT_EQ(at(100, top), black);
        EXPECT_EQ(at(114, top + 9), black);
        EXPECT_EQ(at(101, top + 1), light);
        EXPECT_EQ(at(113, top + 8), dark);
        EXPECT_EQ(at(102, top + 2), grey);  // face (x+2, y+2, w-4, b-4)
        EXPECT_EQ(at(112, top + 7), grey);
    }
    EXPECT_EQ(at(99, 50), draw_bg);
    EXPECT_EQ(at(115, 50), draw_bg);
    EXPECT_EQ(at(107, 19), draw_bg);
    EXPECT_EQ(at(107, 90), draw_bg);
}

TEST_F(draw_scrollbar_test, button_height_is_two_thirds_of_the_width_truncated) {
    gui_draw_scrollbar_desc sb = bar(10, 10, 0);
    sb.width = 16;  // 32 / 3: buttons of 10 rows, not 11
    gui_draw_scrollbar(&disp, &sb);
    EXPECT_EQ(at(107, 28), dark);   // top button: rows 20 .. 29
    EXPECT_EQ(at(107, 29), black);
    EXPECT_EQ(at(107, 30), black);  // thumb over the whole track 30 .. 79
    EXPECT_EQ(at(107, 79), black);
    EXPECT_EQ(at(107, 80), black);  // bottom button: rows 80 .. 89
    EXPECT_EQ(at(107, 81), light);
    EXPECT_EQ(at(107, 90), draw_bg);
}

TEST_F(draw_scrollbar_test, thumb_size_and_position_follow_the_entries) {
    struct { const char* what; uint32_t total, visible, top; int first, last; } cases[] = {
        {"5 pixels are raised to 6, at the top", 100, 10, 0, 30, 35},
        {"scrolled to the end: ends at the track's bottom", 100, 10, 90, 74, 79},
        {"half the entries visible, half way", 100, 50, 25, 42, 66},
        {"all visible: the whole track", 10, 10, 0, 30, 79},
        {"more room than entries: the whole track", 3, 10, 2, 30, 79},
        {"entry counts whose products pass 32 bits", 200000000, 100000000, 0, 30, 54},
    };
    for (const auto& c : cases) {
        clear();
        const gui_draw_scrollbar_desc sb = bar(c.total, c.visible, c.top);
        gui_draw_scrollbar(&disp, &sb);
        SCOPED_TRACE(c.what);
        expect_thumb(c.first, c.last);
    }
}

TEST_F(draw_scrollbar_test, track_shorter_than_the_minimum_thumb_keeps_the_thumb_at_its_top) {
    const gui_draw_scrollbar_desc sb = bar(100, 10, 50, 22);  // track of 2 rows at 30 .. 31
    gui_draw_scrollbar(&disp, &sb);
    EXPECT_EQ(at(107, 30), black);  // a 6-row thumb from the track's top
    EXPECT_EQ(at(107, 35), black);
    for (const auto& p : changed()) EXPECT_TRUE(p.second >= 20 && p.second < 42) << p.second;
}
