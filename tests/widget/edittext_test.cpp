// Edit text: its frame, background and focus frame, the text placed by its alignment, a line too
// wide showing its end and wrapped text showing its last lines (kept inside the box), key input
// through the widget core at the cursor, the settings and what they redraw, the focus that opens
// the on-screen keyboard, and the heap after removal.
#include <algorithm>
#include <cstring>
#include <string>

#include "gui_core.h"
#include "gui_edittext.h"
#include "gui_keyboard.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color WHITE = 0xFFFFFFFF, BLACK = 0xFF000000, RED = 0xFFFF0000;
constexpr gui_color DARK = 0xFF555555, LIGHT = 0xFFAAAAAA;  // the bevel of a sunken frame

// Test font "B" (line height 10): every printable character is a 4 x 4 block three rows below
// the line top with advance 6; 'X' is a 4 x 8 block from row 1, so it can be told apart; ' ' has
// no bitmap and advance 6.
struct block_font {
    uint8_t block[4] = {0xF0, 0xF0, 0xF0, 0xF0};
    uint8_t tall[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0};
    gui_font_glyph glyphs[95];
    gui_font font;
    block_font() {
        for (auto& g : glyphs) g = gui_font_glyph{4, 4, 0, 3, 2, {0, 0, 0}, block};
        glyphs[' ' - 0x20] = gui_font_glyph{0, 0, 0, 0, 6, {0, 0, 0}, nullptr};
        glyphs['X' - 0x20] = gui_font_glyph{4, 8, 0, 1, 2, {0, 0, 0}, tall};
        font = gui_font{"B", 10, 0, 0x20, 0x7E, 0, 0, glyphs};
    }
};
const gui_font* block() {
    static const block_font f;
    return &f.font;
}

gui_edittext* et(gui_widget_obj* h) {
    return static_cast<gui_edittext*>(h);
}

class edittext_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        gui_widget_set_default_font(block());
    }
    gui_widget_obj* field(float x, float y, float w, float h, gui_id id = 1) {
        return create(gui_edittext_create, x, y, w, h, nullptr, id);
    }
    // Leftmost and topmost pixel of `color` in (x, y, w, h); (-1, -1) when there is none.
    std::pair<int, int> ink_corner(int x, int y, int w, int h, gui_color color) const {
        int left = -1, top = -1;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                if (pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) == color) {
                    if (left < 0 || i < left) left = i;
                    if (top < 0) top = j;
                }
        return {left, top};
    }
    // One KEY_PRESS straight to the handler; the key result it leaves (1 untouched, 0 consumed).
    static int32_t key_to(gui_widget_obj* e, const char* utf8) {
        gui_key_data key{};
        strncpy(key.keys, utf8, sizeof key.keys - 1);
        gui_cmd_param param;
        param.key = &key;
        gui_cmd_result result;
        result.i32 = 1;
        EXPECT_EQ(gui_edittext_callback(e, GUI_CMD_KEY_PRESS, &param, &result), 1);
        return result.i32;
    }
    static std::string repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; i++) out += s;
        return out;
    }
};

TEST_F(edittext_test, is_a_kind_with_three_default_colours_and_starts_single_line_centred_left) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->type->name, "EDITTEXT");
    EXPECT_EQ(e->type->flags, 0u);
    EXPECT_EQ(e->type->size, sizeof(gui_edittext));
    ASSERT_EQ(e->type->color_count, 3);
    EXPECT_EQ(gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BG), WHITE);
    EXPECT_EQ(gui_widget_get_color(e, GUI_EDITTEXT_COLOR_FG), BLACK);
    EXPECT_EQ(gui_widget_get_color(e, GUI_EDITTEXT_COLOR_BORDER), BLACK);
    EXPECT_EQ(et(e)->edit_flags, 0u);
    EXPECT_EQ(et(e)->valign, GUI_ALIGN_V_CENTER);
    EXPECT_EQ(et(e)->halign, GUI_ALIGN_H_LEFT);
    EXPECT_EQ(gui_edittext_get_multiline(e), 0);
    EXPECT_EQ(gui_edittext_set_color(e, 3, RED), 0);  // only three colours
}

TEST_F(edittext_test, draws_a_sunken_frame_on_its_background_and_the_focus_frame_only_while_focused) {
    gui_widget_obj* e = field(10, 10, 12, 10);
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_BORDER, RED);
    pass();
    const picture_legend legend = {{BLACK, '#'}, {DARK, 'd'}, {LIGHT, 'l'}, {WHITE, '.'}, {RED, 'r'}};
    EXPECT_EQ(shown_picture(10, 10, 12, 10, legend),
              "############\n"
              "#dddddddddd#\n"
              "#d........l#\n"
              "#d........l#\n"
              "#d........l#\n"
              "#d........l#\n"
              "#d........l#\n"
              "#d........l#\n"
              "#llllllllll#\n"
              "############\n");

    gui_widget_set_focus(e);  // no keyboard exists, so the field keeps the focus
    pass();
    EXPECT_EQ(shown_picture(10, 10, 12, 10, legend),
              "############\n"
              "#dddddddddd#\n"
              "#d........l#\n"
              "#d.rrrrrr.l#\n"
              "#d.r....r.l#\n"
              "#d.r....r.l#\n"
              "#d.rrrrrr.l#\n"
              "#d........l#\n"
              "#llllllllll#\n"
              "############\n");
}

// Field (10, 10, 70, 40): the text box is (15, 15, 60, 30); "aa" is 12 wide and one 10-pixel
// line high, its ink 3 rows below the line top.
TEST_F(edittext_test, the_text_is_placed_by_its_alignment_in_the_box_inside_the_frame) {
    struct align_case {
        const char* name;
        int halign, valign;  // -1: the default after creation
        int x, line_top;
    };
    const align_case cases[] = {
        {"default: left, centre", -1, -1, 15, 25},
        {"left, top", GUI_ALIGN_H_LEFT, GUI_ALIGN_V_TOP, 15, 15},
        {"centre, top", GUI_ALIGN_H_CENTER, GUI_ALIGN_V_TOP, 39, 15},
        {"right, top", GUI_ALIGN_H_RIGHT, GUI_ALIGN_V_TOP, 63, 15},
        {"left, centre", GUI_ALIGN_H_LEFT, GUI_ALIGN_V_CENTER, 15, 25},
        {"centre, centre", GUI_ALIGN_H_CENTER, GUI_ALIGN_V_CENTER, 39, 25},
        {"right, centre", GUI_ALIGN_H_RIGHT, GUI_ALIGN_V_CENTER, 63, 25},
        {"left, bottom", GUI_ALIGN_H_LEFT, GUI_ALIGN_V_BOTTOM, 15, 35},
        {"centre, bottom", GUI_ALIGN_H_CENTER, GUI_ALIGN_V_BOTTOM, 39, 35},
        {"right, bottom", GUI_ALIGN_H_RIGHT, GUI_ALIGN_V_BOTTOM, 63, 35},
    };
    gui_widget_obj* e = field(10, 10, 70, 40);
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_FG, RED);
    gui_widget_set_text(e, "aa");
    for (const align_case& c : cases) {
        if (c.halign >= 0) gui_edittext_set_halign(e, static_cast<uint32_t>(c.halign));
        if (c.valign >= 0) gui_edittext_set_valign(e, static_cast<uint32_t>(c.valign));
        pass();
        EXPECT_EQ(ink_corner(10, 10, 70, 40, RED), std::make_pair(c.x, c.line_top + 3)) << c.name;
    }
}

// Twenty characters (120 pixels) in a 60-pixel box: the nine whose advances end exactly at the
// box's right edge are drawn, the last one an 'X'. Left-aligned the line starts 6 pixels into the
// box; centred or right-aligned it sits where those nine characters alone would.
TEST_F(edittext_test, a_line_wider_than_the_box_shows_its_end) {
    const struct {
        uint32_t halign;
        int lead;  // blank pixels before the line
    } cases[] = {{GUI_ALIGN_H_LEFT, 6}, {GUI_ALIGN_H_CENTER, 3}, {GUI_ALIGN_H_RIGHT, 6}};
    gui_widget_obj* e = field(10, 10, 70, 20);  // box (15, 15, 60, 10), line top 15
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_FG, RED);
    const std::string text = repeat("a", 19) + "X";  // the field shows the application's string
    gui_widget_set_text(e, text.c_str());
    const picture_legend legend = {{RED, '#'}, {WHITE, '.'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.halign);
        gui_edittext_set_halign(e, c.halign);
        pass();
        const std::string lead(c.lead, '.'), rest(6 - c.lead, '.');
        // The 'X' alone reaches the top row.
        EXPECT_EQ(shown_picture(15, 16, 60, 1, legend), lead + std::string(48, '.') + "####.." + rest + "\n");
        EXPECT_EQ(shown_picture(15, 18, 60, 1, legend), lead + repeat("####..", 9) + rest + "\n");
    }
}

// Box (15, 15, 50, 20) of a field 30 high holds two lines of three: the 'X' line ends at the box
// bottom, the line above the box is not painted over the frame.
TEST_F(edittext_test, wrapped_text_taller_than_the_box_shows_its_last_lines_and_leaves_the_frame_alone) {
    gui_widget_obj* e = field(10, 10, 60, 30);
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_FG, RED);
    gui_edittext_set_multiline(e, 1);
    EXPECT_EQ(gui_edittext_get_multiline(e), 1);
    gui_widget_set_text(e, "a\na\nX");  // lines at y 5, 15 and 25
    pass();
    EXPECT_EQ(shown_picture(13, 10, 8, 30, {{BLACK, '#'}, {DARK, 'd'}, {LIGHT, 'l'}, {WHITE, '.'}, {RED, 'a'}}),
              "########\n"  // 10: frame
              "dddddddd\n"  // 11: bevel
              "........\n"
              "........\n"
              "........\n"
              "........\n"  // 15: box top, line "a"
              "........\n"
              "........\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "........\n"
              "........\n"
              "........\n"
              "........\n"  // 25: line "X"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "..aaaa..\n"
              "........\n"
              "........\n"  // 35: box bottom
              "........\n"
              "........\n"
              "llllllll\n"  // 38: bevel
              "########\n");

    gui_edittext_set_multiline(e, 0);  // one line: the line feeds take no room, nothing wraps
    pass();
    EXPECT_EQ(ink_corner(15, 15, 50, 20, RED), std::make_pair(15, 21));
}

TEST_F(edittext_test, spaces_typed_at_the_start_of_a_wrapped_line_are_kept) {
    gui_widget_obj* e = field(10, 10, 100, 40);
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_FG, RED);
    gui_edittext_set_multiline(e, 1);
    gui_edittext_set_valign(e, GUI_ALIGN_V_TOP);
    gui_widget_set_text(e, "  a");
    pass();
    EXPECT_EQ(ink_corner(15, 15, 90, 30, RED), std::make_pair(27, 18));
}

TEST_F(edittext_test, keys_edit_the_buffer_at_the_cursor_and_only_what_changed_the_text_is_consumed) {
    const char* AE = "\xC3\xA4";  // two bytes
    struct key_case {
        const char* name;
        uint32_t max_len;  // 0: application-owned text, no buffer
        const char* before;
        const char* key;
        const char* after;
        bool consumed;
    };
    const key_case cases[] = {
        {"printable appended", 3, "ab", "c", "abc", true},
        {"full buffer refuses", 3, "abc", "d", "abc", false},
        {"two bytes refused with one left", 3, "ab", AE, "ab", false},
        {"two bytes fit with two left", 4, "ab", AE, "ab\xC3\xA4", true},
        {"backspace removes both bytes", 4, "a\xC3\xA4", "\b", "a", true},
        {"delete acts as backspace", 4, "ab", "\x7F", "a", true},
        {"backspace on empty", 4, "", "\b", "", false},
        {"line feed inserted", 4, "a", "\n", "a\n", true},
        {"carriage return refused", 4, "a", "\r", "a", false},
        {"tab refused", 4, "a", "\t", "a", false},
        {"empty key", 4, "a", "", "a", false},
        {"application-owned text", 0, "abc", "d", "abc", false},
    };
    for (const key_case& c : cases) {
        gui_widget_obj* e = field(10, 10, 100, 30);
        if (c.max_len > 0) gui_widget_alloc_text_buffer(e, c.max_len);
        gui_widget_set_text(e, c.before);
        probe_log.clear();
        EXPECT_EQ(key_to(e, c.key), c.consumed ? 0 : 1) << c.name;
        EXPECT_STREQ(gui_widget_get_text(e), c.after) << c.name;
        EXPECT_EQ(e->text_cursor, strlen(c.after)) << c.name;
        EXPECT_EQ(received(1, GUI_CMD_TEXT_CHANGED), c.consumed ? 1 : 0) << c.name;
        gui_widget_remove(&e);
        pass();
    }
}

TEST_F(edittext_test, a_256_byte_buffer_takes_255_bytes_and_refuses_the_next_key) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    ASSERT_EQ(gui_widget_alloc_text_buffer(e, 255), 256u);
    int consumed = 0;
    for (int i = 0; i < 255; i++) consumed += key_to(e, "k") == 0;
    EXPECT_EQ(consumed, 255);
    EXPECT_EQ(key_to(e, "k"), 1);
    EXPECT_EQ(strlen(gui_widget_get_text(e)), 255u);
}

// Through the key queue to the focused field: typing appends at the end of a text that was set,
// backspace removes its last character, and TAB is left to the core, which moves the focus on.
TEST_F(edittext_test, typing_appends_where_set_text_left_the_cursor_and_tab_moves_the_focus_on) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    gui_widget_obj* next = field(10, 50, 100, 30, 2);
    gui_widget_alloc_text_buffer(e, 20);
    gui_widget_set_text(e, "ab");
    EXPECT_EQ(e->text_cursor, 2u);
    gui_widget_set_focus(e);
    key("c");
    key(GUI_KEY_BACKSPACE);
    key("d");
    pass();
    EXPECT_STREQ(gui_widget_get_text(e), "abd");
    EXPECT_EQ(e->text_cursor, 3u);
    EXPECT_EQ(gui_core.focused_widget, e);

    key(GUI_KEY_TAB);
    pass();
    EXPECT_EQ(gui_core.focused_widget, next);
    EXPECT_STREQ(gui_widget_get_text(e), "abd");
}

TEST_F(edittext_test, a_touch_makes_the_field_active_and_focused) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    press(20, 20);
    pass();
    EXPECT_EQ(gui_core.active_widget, e);
    EXPECT_EQ(gui_core.focused_widget, e);
    release();
    pass();
    EXPECT_TRUE(e->flags & GUI_WF_FOCUSED);
    EXPECT_EQ(gui_core.active_widget, nullptr);
}

TEST_F(edittext_test, alignment_redraws_the_parent_as_well_and_multi_line_only_the_field) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    pass();
    settle();
    gui_edittext_set_valign(e, GUI_ALIGN_V_TOP);
    EXPECT_TRUE(marked(e));
    EXPECT_TRUE(marked(desktop));
    settle();
    gui_edittext_set_halign(e, GUI_ALIGN_H_RIGHT);
    EXPECT_TRUE(marked(e));
    EXPECT_TRUE(marked(desktop));
    settle();
    gui_edittext_set_multiline(e, 1);
    EXPECT_TRUE(marked(e));
    EXPECT_FALSE(marked(desktop));
    EXPECT_EQ(et(e)->valign, GUI_ALIGN_V_TOP);
    EXPECT_EQ(et(e)->halign, GUI_ALIGN_H_RIGHT);
    EXPECT_EQ(et(e)->edit_flags, GUI_EDITTEXT_FLAG_MULTILINE);
}

// A setting sent without a value is ignored instead of being read through a null pointer.
TEST_F(edittext_test, a_setting_without_a_value_or_of_another_number_changes_nothing) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    uint32_t seven = 7;
    for (uint16_t kind : {GUI_EDITTEXT_PARAM_MULTILINE, GUI_EDITTEXT_PARAM_VALIGN, GUI_EDITTEXT_PARAM_HALIGN}) {
        EXPECT_EQ(gui_widget_set_param(e, kind, nullptr, 1, 0), 1) << kind;
    }
    EXPECT_EQ(gui_widget_set_param(e, 9, &seven, 1, 0), 1);
    EXPECT_EQ(et(e)->edit_flags, 0u);
    EXPECT_EQ(et(e)->valign, GUI_ALIGN_V_CENTER);
    EXPECT_EQ(et(e)->halign, GUI_ALIGN_H_LEFT);
}

TEST_F(edittext_test, focusing_the_field_opens_the_keyboard_for_it) {
    gui_widget_obj* e = field(10, 10, 100, 30);
    gui_widget_obj* keyboard = gui_keyboard_create();
    ASSERT_NE(keyboard, nullptr);
    gui_widget_alloc_text_buffer(e, 10);
    ASSERT_TRUE(keyboard->flags & GUI_WF_HIDDEN);
    gui_widget_set_focus(e);
    EXPECT_FALSE(keyboard->flags & GUI_WF_HIDDEN);
    EXPECT_TRUE(desktop->flags & GUI_WF_HIDDEN);
}

TEST_F(edittext_test, removing_a_field_with_its_buffer_and_colours_gives_the_heap_back) {
    pass();
    const uint32_t free_before = gui_mem_get_free();
    gui_widget_obj* e = field(10, 10, 100, 30);
    ASSERT_EQ(gui_widget_alloc_text_buffer(e, 255), 256u);
    gui_edittext_set_color(e, GUI_EDITTEXT_COLOR_BG, RED);
    gui_widget_set_focus(e);
    key("a");
    key("b");
    pass();
    EXPECT_STREQ(gui_widget_get_text(e), "ab");
    EXPECT_LT(gui_mem_get_free(), free_before);
    ASSERT_EQ(gui_widget_remove(&e), 1);
    pass();
    EXPECT_EQ(gui_mem_get_free(), free_before);
}

TEST_F(edittext_test, functions_of_the_kind_refuse_other_widgets) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    gui_cmd_result result{};
    const auto checks = param_checks_of([&] {
        EXPECT_EQ(gui_edittext_set_color(other, 0, RED), 0);
        EXPECT_EQ(gui_edittext_set_multiline(other, 1), 0);
        EXPECT_EQ(gui_edittext_get_multiline(other), 0);
        EXPECT_EQ(gui_edittext_set_valign(other, GUI_ALIGN_V_TOP), 0);
        EXPECT_EQ(gui_edittext_set_halign(nullptr, GUI_ALIGN_H_RIGHT), 0);
        EXPECT_EQ(gui_edittext_callback(other, GUI_CMD_DRAW, nullptr, &result), 0);
    });
    EXPECT_EQ(checks, (std::vector<std::string>(6, "src/widget/gui_edittext")));
    EXPECT_EQ(other->colors, nullptr);
    gui_widget_obj* e = field(10, 10, 100, 30);
    EXPECT_EQ(gui_edittext_callback(e, GUI_CMD_CLICK, nullptr, &result), 0);  // the core's defaults apply
}

}  // namespace
