// Text view: the padded text box and its nine alignments, word wrapping, the background and
// see-through rule, drawing nothing without text, and key input into a text buffer.
#include <algorithm>

#include "gui_button.h"
#include "gui_container.h"
#include "gui_core.h"
#include "gui_textview.h"
#include "gui_slider.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color GREY = 0xFFC6C6C6;    // the default background
constexpr gui_color PARENT = 0xFF2040A0;  // the container the views sit on
constexpr gui_color BLACK = 0xFF000000;
const gui_font& FONT = gui_font_arial_bold_18;

struct box {
    int x1 = 0x7FFF, y1 = 0x7FFF, x2 = -1, y2 = -1;  // inclusive; x2 = -1 when there is no ink
    bool empty() const { return x2 < 0; }
    bool operator==(const box& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};
void PrintTo(const box& b, std::ostream* os) { *os << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")"; }

class textview_test : public kind_test {
protected:
    void SetUp() override {
        kind_test::SetUp();
        parent = create(gui_container_create, 0, 0, 800, 480, nullptr, 100);
        gui_container_set_color(parent, GUI_CONTAINER_COLOR_BG, PARENT);
    }
    static gui_textview* tv(gui_widget_obj* h) { return static_cast<gui_textview*>(h); }
    gui_widget_obj* view(float x, float y, float w, float h, const char* text, gui_id id = 1) {
        gui_widget_obj* v = create(gui_textview_create, x, y, w, h, parent, id);
        gui_widget_set_font(v, &FONT);
        gui_widget_set_text(v, text);
        return v;
    }
    // Bounding box of the pixels in (x, y, w, h) that are not `background`.
    box ink(int x, int y, int w, int h, gui_color background) const {
        box b;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++)
                if (pixel(static_cast<gui_dim>(i), static_cast<gui_dim>(j)) != background) {
                    b.x1 = std::min(b.x1, i);
                    b.y1 = std::min(b.y1, j);
                    b.x2 = std::max(b.x2, i);
                    b.y2 = std::max(b.y2, j);
                }
        return b;
    }
    box ink_of(const gui_widget_obj* v, gui_color background) const {
        return ink(v->abs_x, v->abs_y, v->abs_width, v->abs_height, background);
    }
    // Width and height the text takes in a box of the given width.
    static std::pair<int, int> measure(const char* text, gui_dim width, uint8_t flags) {
        gui_text_params p;
        gui_widget_text_box(&p, 0, 0, width, 1000, 0, BLACK);
        p.flags = flags;
        int32_t w = 0, h = 0;
        gui_text_measure(&FONT, text, &p, &w, &h);
        return {w, h};
    }
    gui_widget_obj* parent = nullptr;
};

TEST_F(textview_test, is_created_top_left_with_a_padding_of_3_and_two_default_colours) {
    gui_widget_obj* v = create(gui_textview_create, 10, 10, 100, 50);
    ASSERT_NE(v, nullptr);
    EXPECT_STREQ(v->type->name, "TEXTVIEW");
    EXPECT_EQ(v->type->flags, 0u);
    EXPECT_EQ(v->type->size, sizeof(gui_textview));
    EXPECT_EQ(v->type->color_count, 2);
    EXPECT_EQ(gui_widget_get_color(v, GUI_TEXTVIEW_COLOR_BG), GREY);
    EXPECT_EQ(gui_widget_get_color(v, GUI_TEXTVIEW_COLOR_TEXT), BLACK);
    EXPECT_EQ(tv(v)->valign, GUI_ALIGN_V_TOP);
    EXPECT_EQ(tv(v)->halign, GUI_ALIGN_H_LEFT);
    EXPECT_EQ(gui_widget_get_padding_left(v), 3);
    EXPECT_EQ(gui_widget_get_padding_top(v), 3);
    EXPECT_EQ(gui_widget_get_padding_right(v), 3);
    EXPECT_EQ(gui_widget_get_padding_bottom(v), 3);
    EXPECT_EQ(gui_widget_get_inner_width(v), 94);
    EXPECT_TRUE(v->flags & GUI_WF_SEE_THROUGH) << "no text yet: nothing of its own is drawn";
    gui_widget_set_font(v, &FONT);
    gui_widget_set_text(v, "text");
    EXPECT_FALSE(v->flags & GUI_WF_SEE_THROUGH) << "text on its grey background";
}

// Nine views, one per combination: each text's ink is the top-left one's, moved by the free room
// of the padded box (none, half, all of it) in each direction.
TEST_F(textview_test, nine_alignments_place_the_text_in_the_nine_positions_of_the_padded_box) {
    constexpr gui_dim W = 240, H = 140, INNER_W = W - 6, INNER_H = H - 6;
    const uint32_t haligns[] = {GUI_ALIGN_H_LEFT, GUI_ALIGN_H_CENTER, GUI_ALIGN_H_RIGHT};
    const uint32_t valigns[] = {GUI_ALIGN_V_TOP, GUI_ALIGN_V_CENTER, GUI_ALIGN_V_BOTTOM};
    const char* text = "Ab";
    gui_widget_obj* views[3][3];
    for (int v = 0; v < 3; v++)
        for (int h = 0; h < 3; h++) {
            views[v][h] = view(10 + h * 260, 10 + v * 155, W, H, text, 1 + v * 3 + h);
            gui_textview_set_halign(views[v][h], haligns[h]);
            gui_textview_set_valign(views[v][h], valigns[v]);
        }
    pass();
    const auto [tw, th] = measure(text, INNER_W, GUI_TEXT_FLAG_MULTILINE);
    ASSERT_EQ(th, FONT.size);
    const int room_x[] = {0, (INNER_W - tw) / 2, INNER_W - tw};
    const int room_y[] = {0, (INNER_H - th) / 2, INNER_H - th};

    // The top-left text starts in the box's corner and stays inside its line.
    const gui_widget_obj* corner = views[0][0];
    const box b0 = ink_of(corner, GREY);
    ASSERT_FALSE(b0.empty());
    const int ox = corner->abs_x + 3, oy = corner->abs_y + 3;
    EXPECT_GE(b0.x1, ox);
    EXPECT_LE(b0.x1, ox + 2);
    EXPECT_LT(b0.x2, ox + tw);
    EXPECT_GE(b0.y1, oy);
    EXPECT_LT(b0.y2, oy + th);

    for (int v = 0; v < 3; v++)
        for (int h = 0; h < 3; h++) {
            SCOPED_TRACE(testing::Message() << "halign " << haligns[h] << " valign " << valigns[v]);
            const gui_widget_obj* w = views[v][h];
            const int dx = w->abs_x - corner->abs_x + room_x[h], dy = w->abs_y - corner->abs_y + room_y[v];
            EXPECT_EQ(ink_of(w, GREY), (box{b0.x1 + dx, b0.y1 + dy, b0.x2 + dx, b0.y2 + dy}));
        }
}

// "Hello world" is a little too wide for the box: "world" goes to the second line whole.
TEST_F(textview_test, a_long_text_wraps_at_a_word_boundary_inside_the_padded_box) {
    const char* text = "Hello world";
    const int hello = measure("Hello", 1000, 0).first;
    const int world = measure("world", 1000, 0).first;
    const int whole = measure(text, 1000, 0).first;
    gui_widget_obj* v = view(100, 100, static_cast<float>(whole - 5 + 6), 60, text);
    pass();
    const int ox = v->abs_x + 3, oy = v->abs_y + 3;
    const box line1 = ink(v->abs_x, oy, v->abs_width, FONT.size, GREY);
    const box line2 = ink(v->abs_x, oy + FONT.size, v->abs_width, FONT.size, GREY);
    ASSERT_FALSE(line1.empty());
    ASSERT_FALSE(line2.empty());
    EXPECT_GE(line1.x1, ox);
    EXPECT_LT(line1.x2, ox + hello);  // no part of "world" on the first line
    EXPECT_GE(line2.x1, ox);
    EXPECT_LE(line2.x1, ox + 2);      // the second line starts at the left edge
    EXPECT_LT(line2.x2, ox + world);
    const box all = ink_of(v, GREY);
    EXPECT_GE(all.y1, oy);
    EXPECT_LT(all.y2, oy + 2 * FONT.size);
    EXPECT_LT(all.x2, v->abs_x + v->abs_width - 3);
}

TEST_F(textview_test, text_is_cut_at_the_bottom_padding) {
    gui_widget_obj* v = view(100, 100, 200, 6 + 10, "Ab");  // inner height 10, the font is 18 high
    pass();
    const box b = ink_of(v, GREY);
    ASSERT_FALSE(b.empty());
    EXPECT_LT(b.y2, v->abs_y + 3 + 10);
}

TEST_F(textview_test, background_0_removes_the_background_and_makes_the_view_see_through_and_back) {
    gui_widget_obj* v = view(100, 100, 100, 40, "WWWW");
    pass();
    EXPECT_EQ(pixel(101, 101), GREY);

    EXPECT_EQ(gui_textview_set_color(v, GUI_TEXTVIEW_COLOR_BG, 0), 1);
    EXPECT_TRUE(v->flags & GUI_WF_SEE_THROUGH);
    gui_widget_invalidate(v);
    pass();
    EXPECT_EQ(pixel(101, 101), PARENT);
    const box wide = ink_of(v, PARENT);
    ASSERT_FALSE(wide.empty());
    // See-through: a shorter text is painted over the parent, so the old letters disappear.
    gui_widget_set_text(v, "i");
    pass();
    const box narrow = ink_of(v, PARENT);
    ASSERT_FALSE(narrow.empty());
    EXPECT_LT(narrow.x2 - narrow.x1, (wide.x2 - wide.x1) / 3);

    EXPECT_EQ(gui_textview_set_color(v, GUI_TEXTVIEW_COLOR_BG, 0xFF112233), 1);
    EXPECT_FALSE(v->flags & GUI_WF_SEE_THROUGH);
    gui_widget_invalidate(v);
    pass();
    EXPECT_EQ(pixel(101, 101), 0xFF112233u);

    // Only the background decides: a text colour of 0 and a colour index out of range change nothing.
    EXPECT_EQ(gui_textview_set_color(v, GUI_TEXTVIEW_COLOR_TEXT, 0), 1);
    EXPECT_EQ(gui_textview_set_color(v, 2, 0), 0);
    EXPECT_FALSE(v->flags & GUI_WF_SEE_THROUGH);
}

TEST_F(textview_test, a_view_without_text_draws_nothing_not_even_its_background) {
    const char* texts[] = {"", nullptr};
    gui_id id = 1;
    for (const char* text : texts) {
        gui_widget_obj* v = view(100, 100 + 50 * id, 100, 40, text, id);
        id++;
        pass();
        EXPECT_EQ(received(v->id, GUI_CMD_DRAW), 1);
        EXPECT_TRUE(ink_of(v, PARENT).empty()) << (text ? "empty text" : "no text");
    }
}

// A view that stops having text paints nothing, so the parent must repaint what it showed.
TEST_F(textview_test, clearing_the_text_takes_the_old_text_and_background_off_the_screen) {
    gui_widget_obj* v = view(100, 100, 100, 40, "Hello");
    pass();
    ASSERT_EQ(pixel(101, 101), GREY);
    gui_widget_set_text(v, "");
    pass();
    EXPECT_TRUE(ink_of(v, PARENT).empty());

    ASSERT_GT(gui_widget_alloc_text_buffer(v, 8), 0u);
    gui_widget_set_text(v, "a");
    pass();
    ASSERT_EQ(pixel(101, 101), GREY);
    gui_widget_set_focus(v);
    key(GUI_KEY_BACKSPACE);
    pass();
    EXPECT_STREQ(gui_widget_get_text(v), "");
    EXPECT_TRUE(ink_of(v, PARENT).empty());

    gui_widget_set_text(v, "b");
    pass();
    gui_widget_free_text_buffer(v);
    pass();
    EXPECT_TRUE(ink_of(v, PARENT).empty());
}

// A view that paints nothing covers nothing: a button beneath it stays on the screen, and the
// incremental passes give the picture a full redraw gives (which drew the parent alone there when
// the view counted as covering the button).
TEST_F(textview_test, a_view_that_paints_nothing_leaves_what_lies_beneath_it_drawn) {
    struct blank_case {
        const char* name;
        const char* text;
        bool font_taken_away;  // drawn with its font first, then the font is taken away
    };
    const blank_case cases[] = {
        {"without text", "", false},
        {"with a text and no font", "Hello", false},
        {"whose font is taken away", "Hello", true},
    };
    gui_id id = 1;
    for (const blank_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui_widget_obj* b = create(gui_button_create, 100, 100, 60, 30, parent, id++);
        gui_widget_obj* v = create(gui_textview_create, 90, 90, 100, 60, parent, id++);
        gui_widget_set_text(v, c.text);
        if (c.font_taken_away) {
            gui_widget_set_font(v, &FONT);
            pass();
            ASSERT_EQ(pixel(155, 125), GREY);  // the view's background over the button
            gui_widget_set_font(v, nullptr);
        }
        gui_widget_bring_to_front(b, 0);  // the button drawn, then the view raised over it again
        pass();
        gui_widget_bring_to_front(v, 0);
        for (int i = 0; i < 3; i++) pass();
        const box drawn = ink_of(b, PARENT);
        EXPECT_FALSE(drawn.empty()) << "the button is not on the screen";
        gui_widget_invalidate(parent);
        pass();
        EXPECT_EQ(ink_of(b, PARENT), drawn) << "a full redraw differs";
        EXPECT_FALSE(ink_of(b, PARENT).empty());
        gui_widget_obj* w = v;
        ASSERT_EQ(gui_widget_remove(&w), 1);
        w = b;
        ASSERT_EQ(gui_widget_remove(&w), 1);
        pass();
    }
}

// ---- Key input ------------------------------------------------------------------------------------

std::vector<int32_t> key_results;  // what the view left in each KEY_PRESS result

uint8_t record_key_results(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    const uint8_t r = gui_widget_call_type_handler(h, cmd, param, result);
    if (cmd == GUI_CMD_KEY_PRESS) key_results.push_back(result->i32);
    return r;
}

TEST_F(textview_test, keys_are_typed_into_a_text_buffer_and_consumed) {
    key_results.clear();
    gui_widget_obj* v = gui_textview_create(1, 10, 10, 200, 40, parent, record_key_results, 0);
    gui_widget_obj* next = gui_textview_create(2, 10, 60, 200, 40, parent, nullptr, 0);
    ASSERT_EQ(gui_widget_alloc_text_buffer(v, 3), 4u);
    gui_widget_set_focus(v);
    for (const char* k : {"a", "\xC3\xA4", "b"}) key(k);  // the third does not fit: 1 + 2 + 1 > 3
    key(GUI_KEY_BACKSPACE);
    pass();
    EXPECT_STREQ(gui_widget_get_text(v), "a");
    EXPECT_EQ(key_results, (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(gui_core.focused_widget, v);

    key(GUI_KEY_TAB);  // not text: left to the core, which moves the focus on
    pass();
    EXPECT_EQ(key_results.back(), 1);
    EXPECT_EQ(gui_core.focused_widget, next);
}

TEST_F(textview_test, keys_do_not_change_an_application_owned_text) {
    key_results.clear();
    gui_widget_obj* v = gui_textview_create(1, 10, 10, 200, 40, parent, record_key_results, 0);
    gui_widget_set_text(v, "fixed");
    gui_widget_set_focus(v);
    key("a");
    key(GUI_KEY_BACKSPACE);
    pass();
    EXPECT_STREQ(gui_widget_get_text(v), "fixed");
    EXPECT_EQ(key_results, (std::vector<int32_t>{1, 1}));
}

// ---- Settings and checks ----------------------------------------------------------------------

TEST_F(textview_test, alignment_setters_store_the_value_and_repaint_the_view_with_its_parent) {
    gui_widget_obj* v = view(100, 100, 100, 40, "x");
    pass();
    settle();
    EXPECT_EQ(gui_textview_set_valign(v, GUI_ALIGN_V_BOTTOM), 1);
    EXPECT_EQ(tv(v)->valign, GUI_ALIGN_V_BOTTOM);
    EXPECT_TRUE(marked(v));
    EXPECT_TRUE(marked(parent));
    settle();
    EXPECT_EQ(gui_textview_set_halign(v, GUI_ALIGN_H_RIGHT), 1);
    EXPECT_EQ(tv(v)->halign, GUI_ALIGN_H_RIGHT);
    EXPECT_EQ(tv(v)->valign, GUI_ALIGN_V_BOTTOM);
    EXPECT_TRUE(marked(v));
    EXPECT_TRUE(marked(parent));
    uint32_t other = GUI_ALIGN_H_CENTER;
    gui_widget_set_param(v, 3, &other, 0, 0);  // unknown setting number: ignored
    EXPECT_EQ(tv(v)->halign, GUI_ALIGN_H_RIGHT);
    EXPECT_EQ(tv(v)->valign, GUI_ALIGN_V_BOTTOM);
}

TEST_F(textview_test, an_alignment_setting_without_a_value_is_ignored) {
    gui_widget_obj* v = view(100, 100, 100, 40, "x");
    gui_textview_set_halign(v, GUI_ALIGN_H_CENTER);
    EXPECT_EQ(gui_widget_set_param(v, GUI_TEXTVIEW_PARAM_HALIGN, nullptr, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(v, GUI_TEXTVIEW_PARAM_VALIGN, nullptr, 1, 0), 1);
    EXPECT_EQ(tv(v)->halign, GUI_ALIGN_H_CENTER);
    EXPECT_EQ(tv(v)->valign, GUI_ALIGN_V_TOP);
}

TEST_F(textview_test, functions_of_the_kind_refuse_other_widgets) {
    gui_cmd_result result{};
    const auto checks = param_checks_of([&] {
        EXPECT_EQ(gui_textview_set_color(parent, 0, 0), 0);
        EXPECT_EQ(gui_textview_set_valign(parent, GUI_ALIGN_V_CENTER), 0);
        EXPECT_EQ(gui_textview_set_halign(parent, GUI_ALIGN_H_CENTER), 0);
        EXPECT_EQ(gui_textview_set_halign(nullptr, GUI_ALIGN_H_CENTER), 0);
        EXPECT_EQ(gui_textview_callback(parent, GUI_CMD_PRE_INIT, nullptr, &result), 0);
    });
    EXPECT_EQ(checks, (std::vector<std::string>(5, "src/widget/gui_textview")));
    EXPECT_FALSE(parent->flags & GUI_WF_SEE_THROUGH);
    EXPECT_EQ(parent->padding_left, 0);  // PRE_INIT of the view did not reach the container
}

// A view without text draws nothing, not even its background: what lies beneath shows through it
// and is drawn like any uncovered widget, so the screen a pass builds equals a full redraw.
TEST_F(textview_test, an_empty_view_over_a_widget_leaves_no_leftover_picture) {
    gui_widget_obj* below = gui_slider_create(2, 255, 132, 148, 88, parent, nullptr, 0);
    passes(1);
    const gui_color face = pixel_of_shown(306, 165);
    ASSERT_NE(face, PARENT);
    gui_widget_obj* v = gui_textview_create(3, 198, 57, 400, 400, parent, nullptr, 0);
    ASSERT_NE(v, nullptr);
    passes(1);
    const gui_color built = pixel_of_shown(306, 165);
    for (auto* r : gui_list_items<gui_widget_obj>(&gui_core.root)) gui_widget_invalidate(r);
    passes(1);
    EXPECT_EQ(pixel_of_shown(306, 165), built) << "a full redraw shows something else";
    EXPECT_EQ(built, face) << "the slider shows through the empty view";
    (void)below;
}

}  // namespace
