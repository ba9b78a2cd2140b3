// Requests far beyond what a pixel coordinate holds: geometry resolves them without overflow and
// pins the results to the 16-bit range, the float setters refuse what is not a number, and the
// window's arrow keys and drags saturate instead of wrapping around.
#include <cmath>
#include <functional>

#include "gui_core.h"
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
    // bits; wrapped, it put the child at the holder's left edge. Pinned at the positive edge,
    // none of the child fits the range, so its size is pinned to 0 as well.
    {"position_near_the_clamp_in_a_padded_holder", false, 100, 0, NEAR_CLAMP, 10, false, INT16_MAX, 0, false},
    {"negative_position_near_the_clamp_in_a_holder_left_of_0", false, -100, 0, NEG_CLAMP, 10, false, INT16_MIN, 10,
     false},
    {"holder_near_the_clamp", false, NEAR_CLAMP, 0, 50, 10, false, INT16_MAX, 0, false},
    {"vertical_position_near_the_clamp", true, 100, 0, NEAR_CLAMP, 10, false, INT16_MAX, 0, false},
    // Within 32 bits but beyond 16: a 16-bit wrap lands the child 152 pixels in, on the screen.
    {"position_that_wraps_onto_the_screen", false, 100, 0, 65586, 10, false, INT16_MAX, 0, false},
    {"scroll_that_carries_the_sum_past_16_bits", false, 100, INT16_MIN, INT16_MAX, 10, false, INT16_MAX, 0, false},
    // Sizes near the clamp wrapped to negative widths, so a huge child showed nothing at all. The
    // size is pinned so that the far edge, 102 + size, still fits 16 bits.
    {"size_near_the_clamp", false, 100, 0, 0, NEAR_CLAMP, false, 102, INT16_MAX - 102, true},
    {"percent_size_beyond_the_range", false, 100, 0, 0, 1e9f, true, 102, INT16_MAX - 102, true},
    {"vertical_size_near_the_clamp", true, 100, 0, 0, NEAR_CLAMP, false, 102, INT16_MAX - 102, true},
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
    EXPECT_LE(pos + size, INT16_MAX) << "the far edge, which drawing computes in 16 bits, fits them";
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

// A widget that reaches past the 16-bit range from where it starts: the size was pinned to 32767
// alone, so drawing's 16-bit far edge (y + height) wrapped, its background fill was refused, and
// the picture of a child removed from it stayed on the screen. Each case places a huge widget
// of the given kind at (x, y) with a child window on it, removes the child and looks at the
// child's place.
struct huge_case {
    const char* name;
    gui_widget_obj* (*make)(gui_id id, float x, float y, float w, float h, gui_widget_obj* parent);
    float x, y, w, h;
};

constexpr gui_color HUGE_FACE = 0xFF2060A0;  // unlike the desktop and the child window

const huge_case huge_cases[] = {
    {"window_taller_than_the_range_from_its_top",
     [](gui_id id, float x, float y, float w, float h, gui_widget_obj* parent) {
         gui_widget_obj* win = gui_window_create(id, x, y, w, h, parent, nullptr, 0);
         gui_window_set_color(win, GUI_WINDOW_COLOR_BG, HUGE_FACE);
         return win;
     },
     0, 98, 500, 5.9e20f},
    {"container_wider_than_the_range_from_its_left",
     [](gui_id id, float x, float y, float w, float h, gui_widget_obj* parent) {
         gui_widget_obj* c = gui_container_create(id, x, y, w, h, parent, nullptr, 0);
         gui_container_set_color(c, GUI_CONTAINER_COLOR_BG, HUGE_FACE);
         return c;
     },
     50, 0, 1e9f, 400},
    {"container_huge_both_ways",
     [](gui_id id, float x, float y, float w, float h, gui_widget_obj* parent) {
         gui_widget_obj* c = gui_container_create(id, x, y, w, h, parent, nullptr, 0);
         gui_container_set_color(c, GUI_CONTAINER_COLOR_BG, HUGE_FACE);
         return c;
     },
     20, 30, 40000, 40000},
};

void PrintTo(const huge_case& c, std::ostream* os) { *os << c.name; }

class huge_widget : public hardening_test, public testing::WithParamInterface<huge_case> {};

TEST_P(huge_widget, paints_its_face_where_a_removed_child_was) {
    const huge_case& c = GetParam();
    gui_widget_obj* big = c.make(1, c.x, c.y, c.w, c.h, desktop);
    ASSERT_NE(big, nullptr);
    EXPECT_LE(big->abs_x + big->abs_width, INT16_MAX);
    EXPECT_LE(big->abs_y + big->abs_height, INT16_MAX);
    gui_widget_obj* child = gui_window_create(2, 0, 0, 132, 132, big, nullptr, 0);
    ASSERT_NE(child, nullptr);
    const gui_dim cx = child->abs_x, cy = child->abs_y;
    passes(2);
    ASSERT_EQ(pixel(cx, cy), 0xFF000000u) << "the child window's frame";
    EXPECT_EQ(pixel(400, 300), HUGE_FACE);

    gui_widget_obj* v = child;
    ASSERT_EQ(gui_widget_remove(&v), 1);
    passes(2);
    for (gui_dim dx : {0, 60, 131})
        for (gui_dim dy : {0, 60, 131}) EXPECT_EQ(pixel(cx + dx, cy + dy), HUGE_FACE) << dx << ", " << dy;
}

INSTANTIATE_TEST_SUITE_P(hardening, huge_widget, testing::ValuesIn(huge_cases),
                         [](const testing::TestParamInfo<huge_case>& i) { return std::string(i.param.name); });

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
