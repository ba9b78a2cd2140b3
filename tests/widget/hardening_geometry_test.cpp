// Requests far beyond what a pixel coordinate holds: geometry resolves them without overflow and
// pins the results to the 16-bit range, the float setters refuse what is not a number, and the
// window's arrow keys and drags saturate instead of wrapping around.
#include <cmath>
#include <functional>

#include "hardening_fixture.h"

namespace {

// ---- Resolution -----------------------------------------------------------------------------------

// A holder at (offset, offset) of 400 x 300 with padding 2 on the desktop, and a plain child in it
// of 10 x 10 at 0, 0, along one axis given the request of the case (set through the float setters,
// since creation pins its arguments to 16 bits first).
struct far_case {
    const char* name;
    bool vertical;
    float parent_pos;   // the holder's position on the axis
    gui_dim scroll;     // the holder's scroll offset on the axis
    float child_pos;    // the child's position on the axis
    float child_size;   // the child's size on the axis, pixels
    bool size_percent;  // child_size is in percent of the holder's inner size
    gui_dim abs_pos;    // expected abs_x / abs_y of the child
    gui_dim abs_size;   // expected abs_width / abs_height of the child
    bool visible;       // whether any of the child can appear
};

constexpr float NEAR_CLAMP = 2147483520.0f;  // the largest float below 2^31
constexpr float NEG_CLAMP = -2147483648.0f;

const far_case far_cases[] = {
    // A position near the float-to-int clamp plus the holder's offset and padding overflowed 32
    // bits; wrapped, it put the child at the holder's left edge.
    {"position_near_the_clamp_in_a_padded_holder", false, 100, 0, NEAR_CLAMP, 10, false, INT16_MAX, 10, false},
    {"negative_position_near_the_clamp_in_a_holder_left_of_0", false, -100, 0, NEG_CLAMP, 10, false, INT16_MIN, 10,
     false},
    {"holder_near_the_clamp", false, NEAR_CLAMP, 0, 50, 10, false, INT16_MAX, 10, false},
    {"vertical_position_near_the_clamp", true, 100, 0, NEAR_CLAMP, 10, false, INT16_MAX, 10, false},
    // Within 32 bits but beyond 16: a 16-bit wrap lands the child 152 pixels in, on the screen.
    {"position_that_wraps_onto_the_screen", false, 100, 0, 65586, 10, false, INT16_MAX, 10, false},
    {"scroll_that_carries_the_sum_past_16_bits", false, 100, INT16_MIN, INT16_MAX, 10, false, INT16_MAX, 10, false},
    // Sizes near the clamp wrapped to negative widths, so a huge child showed nothing at all.
    {"size_near_the_clamp", false, 100, 0, 0, NEAR_CLAMP, false, 102, INT16_MAX, true},
    {"percent_size_beyond_the_range", false, 100, 0, 0, 1e9f, true, 102, INT16_MAX, true},
    {"vertical_size_near_the_clamp", true, 100, 0, 0, NEAR_CLAMP, false, 102, INT16_MAX, true},
};

void PrintTo(const far_case& c, std::ostream* os) { *os << c.name; }

class far_geometry : public hardening_test, public testing::WithParamInterface<far_case> {};

TEST_P(far_geometry, resolves_without_overflow_and_pins_to_the_16_bit_range) {
    const far_case& c = GetParam();
    gui_widget_obj* box = holder(1, 0, 0, 400, 300, desktop);
    gui_widget_set_padding(box, 2);
    gui_widget_obj* child = plain(2, 0, 0, 10, 10, box);
    if (c.vertical) {
        ASSERT_EQ(gui_widget_set_y_value(box, c.parent_pos), 1);
        if (c.scroll != 0) {
            ASSERT_EQ(gui_widget_set_scroll_y(box, c.scroll), 1);
        }
        ASSERT_EQ(gui_widget_set_y_value(child, c.child_pos), 1);
        ASSERT_EQ(c.size_percent ? gui_widget_set_height_percent(child, c.child_size)
                                 : gui_widget_set_height_value(child, c.child_size),
                  1);
    } else {
        ASSERT_EQ(gui_widget_set_x_value(box, c.parent_pos), 1);
        if (c.scroll != 0) {
            ASSERT_EQ(gui_widget_set_scroll_x(box, c.scroll), 1);
        }
        ASSERT_EQ(gui_widget_set_x_value(child, c.child_pos), 1);
        ASSERT_EQ(c.size_percent ? gui_widget_set_width_percent(child, c.child_size)
                                 : gui_widget_set_width_value(child, c.child_size),
                  1);
    }

    const gui_dim pos = c.vertical ? child->abs_y : child->abs_x;
    const gui_dim size = c.vertical ? child->abs_height : child->abs_width;
    const gui_dim v1 = c.vertical ? child->visible_y1 : child->visible_x1;
    const gui_dim v2 = c.vertical ? child->visible_y2 : child->visible_x2;
    EXPECT_EQ(pos, c.abs_pos);
    EXPECT_EQ(size, c.abs_size);
    if (c.visible) {
        // Clipped to the holder's inner area, 102 up to 102 + 396 (x) or 296 (y).
        EXPECT_EQ(v1, 102);
        EXPECT_EQ(v2, c.vertical ? 398 : 498);
    } else {
        EXPECT_LE(v2, v1) << "nothing of a widget requested off the screen may appear";
    }
    // The resolved geometry still draws: a pass with the child marked paints nothing outside it.
    pass();
}

INSTANTIATE_TEST_SUITE_P(hardening, far_geometry, testing::ValuesIn(far_cases),
                         [](const testing::TestParamInfo<far_case>& i) { return std::string(i.param.name); });

// ---- Float setters ----------------------------------------------------------------------------

struct float_setter {
    const char* name;
    std::function<uint8_t(gui_widget_obj*, float)> set;
};

const float_setter float_setters[] = {
    {"set_position_percent x", [](gui_widget_obj* h, float v) { return gui_widget_set_position_percent(h, v, 1); }},
    {"set_position_percent y", [](gui_widget_obj* h, float v) { return gui_widget_set_position_percent(h, 1, v); }},
    {"set_position_value x", [](gui_widget_obj* h, float v) { return gui_widget_set_position_value(h, v, 1); }},
    {"set_position_value y", [](gui_widget_obj* h, float v) { return gui_widget_set_position_value(h, 1, v); }},
    {"set_x_percent", gui_widget_set_x_percent},
    {"set_y_percent", gui_widget_set_y_percent},
    {"set_x_value", gui_widget_set_x_value},
    {"set_y_value", gui_widget_set_y_value},
    {"set_size_percent width", [](gui_widget_obj* h, float v) { return gui_widget_set_size_percent(h, v, 1); }},
    {"set_size_percent height", [](gui_widget_obj* h, float v) { return gui_widget_set_size_percent(h, 1, v); }},
    {"set_size_value width", [](gui_widget_obj* h, float v) { return gui_widget_set_size_value(h, v, 1); }},
    {"set_size_value height", [](gui_widget_obj* h, float v) { return gui_widget_set_size_value(h, 1, v); }},
    {"set_width_percent", gui_widget_set_width_percent},
    {"set_height_percent", gui_widget_set_height_percent},
    {"set_width_value", gui_widget_set_width_value},
    {"set_height_value", gui_widget_set_height_value},
};

TEST_F(hardening_test, float_setters_refuse_a_request_that_is_not_a_finite_number_and_change_nothing) {
    gui_widget_obj* w = plain(1, 10, 20, 30, 40, desktop);
    pass();
    for (const float_setter& s : float_setters) {
        for (float bad : {NAN, INFINITY, -INFINITY}) {
            SCOPED_TRACE(std::string(s.name) + " with " + std::to_string(bad));
            gui_core.flags &= ~GUI_CORE_FLAG_REDRAW;
            w->flags &= ~GUI_WF_REDRAW;
            EXPECT_EQ(checks_of([&] { EXPECT_EQ(s.set(w, bad), 0); }), widget_checks(1));
            uint8_t pct = 9;
            EXPECT_EQ(gui_widget_get_x_value(w, &pct), 10.0f);
            EXPECT_EQ(pct, 0);
            EXPECT_EQ(gui_widget_get_y_value(w, &pct), 20.0f);
            EXPECT_EQ(gui_widget_get_width_value(w, &pct), 30.0f);
            EXPECT_EQ(gui_widget_get_height_value(w, &pct), 40.0f);
            EXPECT_EQ(pct, 0);
            EXPECT_EQ(w->abs_x, 10);
            EXPECT_EQ(w->abs_y, 20);
            EXPECT_EQ(w->abs_width, 30);
            EXPECT_EQ(w->abs_height, 40);
            EXPECT_FALSE(w->flags & GUI_WF_REDRAW);
            EXPECT_FALSE(gui_core.flags & GUI_CORE_FLAG_REDRAW);
        }
    }
}

// ---- Window moves ---------------------------------------------------------------------------------

// Arrow keys on a window whose stored position lies at or beyond the 16-bit edge.
struct arrow_case {
    const char* name;
    float x, y;   // stored request, pixels
    uint8_t key;
    float new_x, new_y;
};

const arrow_case arrow_cases[] = {
    {"left_far_beyond_the_right_edge", 40000, 10, GUI_KEY_LEFT, 32766, 10},
    {"right_far_beyond_the_right_edge", 40000, 10, GUI_KEY_RIGHT, 32767, 10},
    {"right_at_the_right_edge", 32767, 10, GUI_KEY_RIGHT, 32767, 10},
    {"left_at_the_left_edge", -32768, 10, GUI_KEY_LEFT, -32768, 10},
    {"right_far_beyond_the_left_edge", -40000, 10, GUI_KEY_RIGHT, -32767, 10},
    {"up_far_below_the_bottom_edge", 10, 40000, GUI_KEY_UP, 10, 32766},
    {"down_at_the_bottom_edge", 10, 32767, GUI_KEY_DOWN, 10, 32767},
};

void PrintTo(const arrow_case& c, std::ostream* os) { *os << c.name; }

class window_arrow : public hardening_test, public testing::WithParamInterface<arrow_case> {};

TEST_P(window_arrow, moves_by_one_pixel_from_the_pinned_position_and_stays_at_the_edge) {
    const arrow_case& c = GetParam();
    gui_widget_obj* w = gui_window_create(1, 0, 0, 100, 80, desktop, nullptr, 0);
    ASSERT_EQ(gui_widget_set_position_value(w, c.x, c.y), 1);
    gui_widget_set_focus(w);
    key(c.key);
    pass();
    EXPECT_EQ(gui_widget_get_x_value(w, nullptr), c.new_x);
    EXPECT_EQ(gui_widget_get_y_value(w, nullptr), c.new_y);
    EXPECT_EQ(gui_widget_get_relative_x(w), static_cast<gui_dim>(c.new_x));
    EXPECT_EQ(gui_widget_get_relative_y(w), static_cast<gui_dim>(c.new_y));
}

INSTANTIATE_TEST_SUITE_P(hardening, window_arrow, testing::ValuesIn(arrow_cases),
                         [](const testing::TestParamInfo<arrow_case>& i) { return std::string(i.param.name); });

// A window 32100 pixels into a parent window that starts at -32000 shows at x = 102. Dragging its
// title bar 689 pixels to the right asks for 32789, past the range: it stops at the edge instead
// of wrapping round to the far left.
TEST_F(hardening_test, dragging_a_window_past_the_16_bit_range_pins_it_at_the_edge) {
    gui_widget_obj* parent = gui_window_create(1, -32000, 0, 32767, 400, desktop, nullptr, 0);
    gui_widget_obj* w = gui_window_create(2, 32100, 50, 300, 200, parent, nullptr, 0);
    ASSERT_EQ(w->abs_x, 102);
    ASSERT_EQ(w->abs_y, 80);
    press(110, 90);  // the title bar
    pass();
    ASSERT_EQ(gui_core.active_widget, w);
    move(799, 90);
    pass();
    release();
    pass();
    EXPECT_EQ(gui_widget_get_relative_x(w), INT16_MAX);
    EXPECT_EQ(gui_widget_get_x_value(w, nullptr), 32767.0f);
    EXPECT_EQ(w->abs_x, -31998 + 32767) << "moved right, as the finger did";
    EXPECT_EQ(gui_widget_get_relative_y(w), 50);
}

}  // namespace
