// Progress bar: the fill, the two-colour text and percentage, the range setters, the value
// animation on its timer, and the bar's behaviour at its limits (huge ranges, a shown value left
// outside a new bound, a record the kind never set up, removal with its timer due, no memory).
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "gui_core.h"
#include "gui_mem.h"
#include "gui_progbar.h"
#include "heap_squeeze.h"
#include "kind_fixture.h"

namespace {

constexpr gui_color EMPTY = 0xFF848484, FILLED = 0xFF555555, BLACK = 0xFF000000;

// A bar 204 x 30 at (X, Y): the inner area is 200 wide from X + 2, so a value v of 0..100 fills
// 2 v columns.
class progbar_test : public kind_test {
protected:
    gui_progbar* make(gui_dim w = 204, gui_dim h = 30) {
        gui_widget_obj* b = create(gui_progbar_create, X, Y, w, h);
        EXPECT_NE(b, nullptr);
        pass();
        return static_cast<gui_progbar*>(b);
    }
    // Filled columns shown on the middle row, counted from the inner left edge.
    static int shown_fill() {
        int n = 0;
        while (n < 200 && pixel_at(X + 2 + n) == FILLED) n++;
        return n;
    }
    // The pixels of the inner area, row by row.
    static std::vector<gui_color> inner(gui_dim w = 200, gui_dim h = 26) {
        std::vector<gui_color> out;
        for (gui_dim y = Y + 2; y < Y + 2 + h; y++)
            for (gui_dim x = X + 2; x < X + 2 + w; x++) out.push_back(gui_headless_pixel(gui_core.lcd.active_layer, x, y));
        return out;
    }
    // What the bar shows when the same text is its own widget text (percent mode off).
    std::vector<gui_color> inner_with_text(gui_progbar* b, const char* text) {
        const uint8_t percent = b->flags & GUI_PROGBAR_FLAG_PERCENT;
        gui_progbar_set_percent_mode(b, 0);
        gui_widget_set_text(b, text);
        pass();
        std::vector<gui_color> shown = inner();
        gui_widget_set_text(b, nullptr);
        gui_progbar_set_percent_mode(b, percent);
        pass();
        return shown;
    }
    // One period of the animation timer.
    void tick() {
        advance(10);
        pass();
    }
    static gui_color pixel_at(gui_dim x) { return gui_headless_pixel(gui_core.lcd.active_layer, x, Y + 15); }
    static constexpr gui_dim X = 100, Y = 100;
};

// ---- Creation and drawing ----------------------------------------------------------------------------

TEST_F(progbar_test, a_new_bar_shows_fifty_of_zero_to_hundred_at_once) {
    gui_progbar* b = make();
    EXPECT_STREQ(b->type->name, "PROGBAR");
    EXPECT_EQ(b->type->flags, 0u);
    EXPECT_EQ(b->min, 0);
    EXPECT_EQ(b->max, 100);
    EXPECT_EQ(b->value, 50);
    EXPECT_EQ(b->current, 50);
    EXPECT_EQ(b->flags, 0);
    EXPECT_EQ(b->timer, nullptr);
    EXPECT_EQ(gui_widget_get_color(b, GUI_PROGBAR_COLOR_BG), EMPTY);
    EXPECT_EQ(gui_widget_get_color(b, GUI_PROGBAR_COLOR_FG), FILLED);
    EXPECT_EQ(gui_widget_get_color(b, 2), BLACK);
    // Creation sets its value through the ordinary path, which reports it.
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 1);
    EXPECT_EQ(shown_fill(), 100);
    EXPECT_EQ(pixel_at(X + 102), EMPTY);
    EXPECT_EQ(pixel_at(X + 201), EMPTY);
    EXPECT_EQ(pixel(X, Y), BLACK);  // sunken frame
    EXPECT_EQ(pixel(X + 203, Y + 29), BLACK);
}

TEST_F(progbar_test, the_fill_is_the_value_share_of_the_inner_width_truncated) {
    struct fill_case {
        int32_t min, max, value;
        int fill;
    } cases[] = {
        {0, 100, 0, 0},    {0, 100, 100, 200}, {0, 100, 33, 66}, {0, 200, 50, 50},
        {-50, 50, 0, 100}, {0, 3, 1, 66},      {0, 3, 2, 133},   {-300, -100, -150, 150},
    };
    for (const fill_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.min << ".." << c.max);
        gui_progbar* b = make();
        gui_progbar_set_min(b, c.min);  // refused while not below max; set again after max
        gui_progbar_set_max(b, c.max);
        gui_progbar_set_min(b, c.min);
        gui_progbar_set_value(b, c.value);
        ASSERT_EQ(b->value, c.value);
        pass();
        EXPECT_EQ(shown_fill(), c.fill);
        if (c.fill < 200) {
            EXPECT_EQ(pixel_at(X + 2 + c.fill), EMPTY);
        }
        gui_widget_obj* h = b;
        gui_widget_remove(&h);
        pass();
    }
}

TEST_F(progbar_test, colours_come_from_the_widget_table_after_a_change) {
    gui_progbar* b = make();
    EXPECT_EQ(gui_progbar_set_color(b, GUI_PROGBAR_COLOR_BG, 0xFF000011), 1);
    EXPECT_EQ(gui_progbar_set_color(b, GUI_PROGBAR_COLOR_FG, 0xFF000022), 1);
    EXPECT_EQ(gui_progbar_set_color(b, 2, 0xFF000033), 1);
    EXPECT_EQ(gui_progbar_set_color(b, 3, 0xFF000044), 0);
    gui_widget_invalidate(b);
    pass();
    EXPECT_EQ(pixel_at(X + 50), 0xFF000022u);
    EXPECT_EQ(pixel_at(X + 150), 0xFF000011u);
}

// ---- Text -------------------------------------------------------------------------------------------

TEST_F(progbar_test, the_percentage_is_the_shown_share_of_the_range) {
    gui_progbar* b = make();
    gui_widget_set_font(b, &gui_font_roboto_italic_14);
    gui_progbar_set_max(b, 200);
    EXPECT_EQ(gui_progbar_set_percent_mode(b, 1), 1);
    EXPECT_TRUE(b->flags & GUI_PROGBAR_FLAG_PERCENT);
    pass();
    const std::vector<gui_color> shown = inner();
    EXPECT_EQ(shown, inner_with_text(b, "25%"));
    EXPECT_NE(shown, inner_with_text(b, "50%"));
    gui_progbar_set_value(b, 133);  // 66.5 truncated
    pass();
    EXPECT_EQ(inner(), inner_with_text(b, "66%"));
}

TEST_F(progbar_test, without_a_font_no_text_is_drawn) {
    gui_progbar* b = make();
    gui_widget_set_text(b, "label");
    gui_progbar_set_percent_mode(b, 1);
    ASSERT_EQ(b->font, nullptr);
    pass();
    for (gui_color c : inner()) ASSERT_TRUE(c == FILLED || c == EMPTY);
    gui_progbar_set_percent_mode(b, 0);
    pass();
    for (gui_color c : inner()) ASSERT_TRUE(c == FILLED || c == EMPTY);
}

// Left of the fill's last column the text is in the empty part's colour, from there on in the
// fill's, so it stays readable on both; with nothing filled all of it is in the fill's colour.
class progbar_text_test : public progbar_test {
protected:
    // Text pixels over the filled part (left of inner column 100) and over the empty part.
    static std::pair<int, int> text_on_each_side() {
        int on_fill = 0, on_empty = 0;
        const std::vector<gui_color> shown = inner();
        for (size_t i = 0; i < shown.size(); i++) {
            const int column = static_cast<int>(i % 200);
            EXPECT_TRUE(shown[i] == FILLED || shown[i] == EMPTY) << "column " << column;
            on_fill += column < 100 && shown[i] == EMPTY;
            on_empty += column >= 100 && shown[i] == FILLED;
        }
        return {on_fill, on_empty};
    }
};

TEST_F(progbar_text_test, the_percentage_over_the_fill_edge_takes_the_other_parts_colour_on_each_side) {
    gui_progbar* b = make();
    gui_widget_set_font(b, &gui_font_roboto_italic_14);
    gui_progbar_set_percent_mode(b, 1);
    pass();
    const auto [on_fill, on_empty] = text_on_each_side();  // "50%" is centred on the edge
    EXPECT_GT(on_fill, 10);
    EXPECT_GT(on_empty, 10);
}

TEST_F(progbar_text_test, with_nothing_filled_the_whole_text_is_in_the_fill_colour) {
    gui_progbar* b = make();
    gui_widget_set_font(b, &gui_font_roboto_italic_14);
    gui_widget_set_text(b, "WWWWWWWWWWWW");
    pass();
    const auto [on_fill, on_empty] = text_on_each_side();
    EXPECT_GT(on_fill, 20);
    EXPECT_GT(on_empty, 20);

    gui_progbar_set_value(b, 0);
    pass();
    int text = 0;
    for (gui_color c : inner()) {
        ASSERT_TRUE(c == FILLED || c == EMPTY);
        text += c == FILLED;
    }
    EXPECT_EQ(text, on_fill + on_empty);  // every glyph pixel, none lost to the empty colour
}

// ---- Setters ------------------------------------------------------------------------------------------

TEST_F(progbar_test, setters_ignore_values_outside_the_range_and_keep_min_below_max) {
    struct setter_case {
        const char* what;
        std::function<uint8_t(gui_widget_obj*)> call;
        int32_t min, max, value;
        int notified;
    } cases[] = {
        {"value inside", [](gui_widget_obj* b) { return gui_progbar_set_value(b, 70); }, 0, 100, 70, 1},
        {"same value", [](gui_widget_obj* b) { return gui_progbar_set_value(b, 50); }, 0, 100, 50, 0},
        {"value above max", [](gui_widget_obj* b) { return gui_progbar_set_value(b, 101); }, 0, 100, 50, 0},
        {"value below min", [](gui_widget_obj* b) { return gui_progbar_set_value(b, -1); }, 0, 100, 50, 0},
        {"value at max", [](gui_widget_obj* b) { return gui_progbar_set_value(b, 100); }, 0, 100, 100, 1},
        {"max below value", [](gui_widget_obj* b) { return gui_progbar_set_max(b, 40); }, 0, 40, 40, 1},
        {"max above value", [](gui_widget_obj* b) { return gui_progbar_set_max(b, 80); }, 0, 80, 50, 0},
        {"max equal to min", [](gui_widget_obj* b) { return gui_progbar_set_max(b, 0); }, 0, 100, 50, 0},
        {"max below min", [](gui_widget_obj* b) { return gui_progbar_set_max(b, -5); }, 0, 100, 50, 0},
        {"min above value", [](gui_widget_obj* b) { return gui_progbar_set_min(b, 60); }, 60, 100, 60, 1},
        {"min below value", [](gui_widget_obj* b) { return gui_progbar_set_min(b, 20); }, 20, 100, 50, 0},
        {"min equal to max", [](gui_widget_obj* b) { return gui_progbar_set_min(b, 100); }, 0, 100, 50, 0},
    };
    for (const setter_case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_progbar* b = make();
        probe_reset();
        settle();
        EXPECT_EQ(c.call(b), 1);
        EXPECT_TRUE(marked(b));
        EXPECT_EQ(gui_progbar_get_min(b), c.min);
        EXPECT_EQ(gui_progbar_get_max(b), c.max);
        EXPECT_EQ(gui_progbar_get_value(b), c.value);
        EXPECT_EQ(b->current, c.value);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), c.notified);
        gui_widget_obj* h = b;
        gui_widget_remove(&h);
        pass();
    }
}

TEST_F(progbar_test, a_setting_without_data_is_ignored) {
    gui_progbar* b = make();
    for (uint16_t kind = GUI_PROGBAR_PARAM_VALUE; kind <= GUI_PROGBAR_PARAM_ANIMATE; kind++) {
        EXPECT_EQ(gui_widget_set_param(b, kind, nullptr, 1, 0), 1);
    }
    EXPECT_EQ(b->value, 50);
    EXPECT_EQ(b->flags, 0);
    EXPECT_EQ(b->timer, nullptr);
}

TEST_F(progbar_test, progbar_functions_refuse_other_kinds_and_null) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        gui_cmd_result r;
        r.u8 = 1;
        const std::function<int32_t()> calls[] = {
            [&] { return gui_progbar_set_color(h, 0, 0xFF123456); },
            [&] { return gui_progbar_set_value(h, 1); },
            [&] { return gui_progbar_set_min(h, 1); },
            [&] { return gui_progbar_set_max(h, 1); },
            [&] { return gui_progbar_set_percent_mode(h, 1); },
            [&] { return gui_progbar_set_animation(h, 1); },
            [&] { return gui_progbar_get_min(h); },
            [&] { return gui_progbar_get_max(h); },
            [&] { return gui_progbar_get_value(h); },
            [&] { return gui_progbar_callback(h, GUI_CMD_PRE_INIT, nullptr, &r); },
        };
        for (const auto& call : calls) {
            int32_t got = 1;
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_progbar"});
            EXPECT_EQ(got, 0);
        }
    }
    EXPECT_EQ(other->timer, nullptr);
    EXPECT_EQ(received(2, GUI_CMD_VALUE_CHANGED), 0);
    EXPECT_EQ(other->colors, nullptr) << "the colour setter wrote another kind's table";
}

// ---- Animation ----------------------------------------------------------------------------------------

// The first period ends in the step after the change; each later one moves the shown value one
// unit and redraws it once.
TEST_F(progbar_test, an_animated_change_walks_one_unit_per_period_to_the_set_value) {
    gui_progbar* b = make();
    EXPECT_EQ(gui_progbar_set_animation(b, 1), 1);
    ASSERT_NE(b->timer, nullptr);
    EXPECT_EQ(b->timer->period, 10);
    EXPECT_TRUE(b->flags & GUI_PROGBAR_FLAG_ANIMATE);
    pass();
    probe_reset();
    gui_progbar_set_value(b, 60);
    EXPECT_EQ(gui_progbar_get_value(b), 60);
    EXPECT_EQ(b->current, 50);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 1);
    pass();
    EXPECT_EQ(shown_fill(), 100);
    probe_reset();
    std::vector<int> shown, fills;
    for (int i = 0; i < 11; i++) {
        tick();
        shown.push_back(b->current);
        fills.push_back(shown_fill());
    }
    EXPECT_EQ(shown, (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60}));
    EXPECT_EQ(fills, (std::vector<int>{100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120}));
    EXPECT_EQ(received(1, GUI_CMD_DRAW), 10);
    EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0);
    tick();  // arrived: the timer is not started again
    EXPECT_FALSE(b->timer->flags & GUI_TIMER_FLAG_ACTIVE);
    EXPECT_EQ(gui_timer_get_active_count(), 0u);
    EXPECT_EQ(received(1, GUI_CMD_DRAW), 10);

    gui_progbar_set_value(b, 57);  // and back down
    for (int i = 0; i < 4; i++) tick();
    EXPECT_EQ(b->current, 57);
    EXPECT_EQ(shown_fill(), 114);
}

TEST_F(progbar_test, disabling_the_animation_halfway_ends_it_at_the_set_value) {
    gui_progbar* b = make();
    gui_progbar_set_animation(b, 1);
    gui_progbar_set_value(b, 60);
    for (int i = 0; i < 4; i++) tick();
    ASSERT_EQ(b->current, 53);
    EXPECT_EQ(gui_progbar_set_animation(b, 0), 1);
    EXPECT_EQ(b->timer, nullptr);
    EXPECT_FALSE(b->flags & GUI_PROGBAR_FLAG_ANIMATE);
    EXPECT_EQ(b->current, 60);
    pass();
    EXPECT_EQ(shown_fill(), 120);
    for (int i = 0; i < 3; i++) tick();
    EXPECT_EQ(b->current, 60);
    EXPECT_EQ(gui_core.timers.first, nullptr);
    // Without animation a change is shown at once.
    gui_progbar_set_value(b, 10);
    EXPECT_EQ(b->current, 10);
}

TEST_F(progbar_test, enabling_the_animation_twice_keeps_one_timer) {
    gui_progbar* b = make();
    gui_progbar_set_animation(b, 1);
    gui_timer* first = b->timer;
    gui_progbar_set_animation(b, 1);
    EXPECT_EQ(b->timer, first);
    EXPECT_EQ(gui_core.timers.first, &first->list);
    EXPECT_EQ(gui_core.timers.last, &first->list);
}

TEST_F(progbar_test, without_memory_for_the_timer_the_animation_stays_off) {
    gui_progbar* b = make();
    {
        heap_squeeze squeeze(0);
        EXPECT_EQ(gui_progbar_set_animation(b, 1), 1);
    }
    EXPECT_EQ(b->timer, nullptr);
    EXPECT_FALSE(b->flags & GUI_PROGBAR_FLAG_ANIMATE);
    gui_progbar_set_value(b, 70);
    EXPECT_EQ(b->current, 70);
}

// Removal while the timer has expired: the deletion in that pass removes the timer with the
// widget, so no later step calls back into the freed record (AddressSanitizer would report it).
TEST_F(progbar_test, a_bar_removed_while_its_timer_is_due_never_hears_from_it_again) {
    gui_progbar* b = make();
    gui_progbar_set_animation(b, 1);
    gui_progbar_set_value(b, 90);
    tick();
    tick();
    ASSERT_EQ(b->current, 51);
    ASSERT_TRUE(b->timer->flags & GUI_TIMER_FLAG_EXPIRED);
    gui_widget_obj* h = b;
    ASSERT_EQ(gui_widget_remove(&h), 1);
    advance(10);
    pass();  // the timer calls back and expires again, then the bar is deleted
    EXPECT_EQ(gui_widget_find_by_id(1), nullptr);
    EXPECT_EQ(gui_core.timers.first, nullptr);
    for (int i = 0; i < 5; i++) tick();
}

// ---- Limits --------------------------------------------------------------------------------------------

TEST_F(progbar_test, ranges_wider_than_32_bits_fill_and_count_percent_without_overflow) {
    gui_progbar* b = make();
    gui_widget_set_font(b, &gui_font_roboto_italic_14);
    gui_progbar_set_percent_mode(b, 1);
    const struct {
        int32_t min, max, value;
        int fill;
        const char* percent;
    } cases[] = {
        {-2000000000, 2000000000, 1000000000, 150, "75%"},
        {-2000000000, 2000000000, -2000000000, 0, "0%"},
        {INT32_MIN, INT32_MAX, INT32_MAX, 200, "100%"},
        {INT32_MIN, INT32_MAX, 0, 100, "50%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " of " << c.min << ".." << c.max);
        gui_progbar_set_max(b, c.max);
        gui_progbar_set_min(b, c.min);
        gui_progbar_set_value(b, c.value);
        ASSERT_EQ(b->current, c.value);
        pass();
        const std::vector<gui_color> shown = inner();
        EXPECT_EQ(shown, inner_with_text(b, c.percent));
        gui_widget_set_font(b, nullptr);  // the fill without the text over it
        gui_widget_invalidate(b);
        pass();
        EXPECT_EQ(shown_fill(), c.fill);
        gui_widget_set_font(b, &gui_font_roboto_italic_14);
    }
}

// A bound moved onto the set value while the animation still shows another one: the shown value
// is pinned to the bound too, so the bar never fills beyond its ends or shows more than 100 %.
TEST_F(progbar_test, a_new_bound_pins_a_shown_value_left_outside_it) {
    struct bound_case {
        const char* what;
        int32_t target;
        std::function<void(gui_widget_obj*)> bound;
        int32_t current;
        int fill;
    } cases[] = {
        {"min onto the set value", 80, [](gui_widget_obj* b) { gui_progbar_set_min(b, 80); }, 80, 0},
        {"max onto the set value", 20, [](gui_widget_obj* b) { gui_progbar_set_max(b, 20); }, 20, 200},
    };
    for (const bound_case& c : cases) {
        SCOPED_TRACE(c.what);
        gui_progbar* b = make();
        gui_progbar_set_animation(b, 1);
        gui_progbar_set_value(b, c.target);
        ASSERT_EQ(b->current, 50);
        probe_reset();
        c.bound(b);
        EXPECT_EQ(b->value, c.target);
        EXPECT_EQ(b->current, c.current);
        EXPECT_EQ(received(1, GUI_CMD_VALUE_CHANGED), 0);
        pass();
        EXPECT_EQ(shown_fill(), c.fill);
        for (int i = 0; i < 3; i++) tick();
        EXPECT_EQ(b->current, c.current);
        gui_widget_obj* h = b;
        gui_widget_remove(&h);
        pass();
    }
}

// An application callback that answers PRE_INIT itself leaves the record zeroed: min = max = 0.
// The empty range must draw as 0 % without dividing by zero.
uint8_t own_pre_init(gui_widget_obj* h, gui_cmd cmd, gui_cmd_param* param, gui_cmd_result* result) {
    if (cmd == GUI_CMD_PRE_INIT) return 1;
    return gui_widget_call_type_handler(h, cmd, param, result);
}

TEST_F(progbar_test, an_empty_range_shows_nothing_filled_and_zero_percent) {
    auto* b = static_cast<gui_progbar*>(gui_progbar_create(1, X, Y, 204, 30, desktop, own_pre_init, 0));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->min, b->max);
    gui_widget_set_font(b, &gui_font_roboto_italic_14);
    gui_progbar_set_percent_mode(b, 1);
    pass();
    EXPECT_EQ(inner(), inner_with_text(b, "0%"));
}

}  // namespace
