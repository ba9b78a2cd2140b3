// LED: off and on, rectangle and circle, the colours of each state, the setters' invalidation and
// the handle checks.
#include <functional>
#include <set>
#include <utility>

#include "gui_led.h"
#include "kind_fixture.h"
#include "plain_quadrants.h"

namespace {

// The five values differ from one another, so a pixel read back from the screen names one part of
// one state.
constexpr gui_color ON = 0xFF8080FF, OFF = 0xFF000080, ON_BORDER = 0xFF808080, OFF_BORDER = 0xFF000000;
constexpr gui_color DESK = 0xFFC6C6C6;  // the desktop around the LED

// Tests place their LEDs at the fixed corner (X, Y), away from the screen edge, so pixels just
// outside the widget can be read as well.
class led_test : public kind_test {
protected:
    // An LED at (X, Y), drawn.
    gui_widget_obj* make(gui_dim w, gui_dim h) {
        // The pass draws the LED before the handle is returned, so a test can read pixels at once
        // and needs another pass only after a change.
        gui_widget_obj* led = create(gui_led_create, X, Y, w, h);
        pass();
        return led;
    }
    // The cast is unchecked: pass only handles that came from gui_led_create, since any other kind
    // would be read with the wrong layout.
    static gui_led* rec(gui_widget_obj* h) { return static_cast<gui_led*>(h); }
    static constexpr gui_dim X = 100, Y = 60;
};

// The on and off states share no character, so a picture that mixes fill and border of two states
// cannot match an expected one.
const picture_legend lamp = {{OFF, 'o'}, {OFF_BORDER, '#'}, {ON, 'O'}, {ON_BORDER, '='}, {DESK, '.'}};

// Pixels of a disc of radius r whose box starts at (x, y): the plain quadrant runs, top half
// around (x + r, cy), bottom half one row up, as a filled circle is laid out.
std::set<std::pair<int, int>> disc(int x, int cy, int r) {
    // A set keeps a pixel once even if two runs cover it, and lets the circle test look up
    // neighbours directly.
    std::set<std::pair<int, int>> d;
    // A run is half-open: rx = 5 with len = 3 adds columns 5, 6 and 7 of row ry, and a length of
    // zero adds nothing.
    auto run = [&](int rx, int ry, int len) {
        for (int i = 0; i < len; i++) d.insert({rx + i, ry});
    };
    plain_quadrant_runs(x + r, cy, r, GUI_CORNER_TOP_LEFT | GUI_CORNER_TOP_RIGHT, run);
    plain_quadrant_runs(x + r, cy - 1, r, GUI_CORNER_BOTTOM_LEFT | GUI_CORNER_BOTTOM_RIGHT, run);
    return d;
}

// ---- States ---------------------------------------------------------------------------------------

TEST_F(led_test, new_led_is_an_off_rectangle_in_a_black_frame) {
    gui_widget_obj* led = make(6, 5);
    EXPECT_EQ(gui_led_is_on(led), 0);
    EXPECT_EQ(rec(led)->type, GUI_LED_TYPE_RECT);
    EXPECT_EQ(rec(led)->flags, 0);
    // The picture starts one pixel outside the 6 x 5 LED and is 8 x 7 large, so the ring of dots
    // proves that nothing is painted beyond the widget.
    EXPECT_EQ(shown_picture(X - 1, Y - 1, 8, 7, lamp),
              "........\n"
              ".######.\n"
              ".#oooo#.\n"
              ".#oooo#.\n"
              ".#oooo#.\n"
              ".######.\n"
              "........\n");
}

TEST_F(led_test, toggle_and_set_switch_the_lamp_and_redraw_only_the_led) {
    gui_widget_obj* led = make(6, 5);
    const std::string off = shown_picture(X, Y, 6, 5, lamp);
    const std::string on =
        "======\n"
        "=OOOO=\n"
        "=OOOO=\n"
        "=OOOO=\n"
        "======\n";
    // The steps run in order on one LED, each starting from the state the last one left. Setting 1
    // twice must still mark the LED, and 0x80 must be stored as the plain on flag, so that the
    // toggle after it turns the lamp off.
    struct {
        const char* what;
        std::function<uint8_t()> call;
        uint8_t is_on;
    } steps[] = {
        {"toggle", [&] { return gui_led_toggle(led); }, 1},
        {"toggle back", [&] { return gui_led_toggle(led); }, 0},
        {"set 1", [&] { return gui_led_set(led, 1); }, 1},
        {"set 1 again", [&] { return gui_led_set(led, 1); }, 1},
        {"set 0", [&] { return gui_led_set(led, 0); }, 0},
        {"set 0x80 (any non-zero)", [&] { return gui_led_set(led, 0x80); }, 1},
        {"toggle off", [&] { return gui_led_toggle(led); }, 0},
    };
    for (const auto& s : steps) {
        // Settling first means that the marks checked below come from this step's call alone.
        settle();
        // The 1 reports success, not the new state: toggling back to off returns 1 too.
        EXPECT_EQ(s.call(), 1) << s.what;
        EXPECT_TRUE(marked(led)) << s.what;
        EXPECT_FALSE(marked(desktop)) << s.what;
        EXPECT_EQ(gui_led_is_on(led), s.is_on) << s.what;
        EXPECT_EQ(rec(led)->flags, s.is_on ? GUI_LED_FLAG_ON : 0) << s.what;
        pass();
        EXPECT_EQ(shown_picture(X, Y, 6, 5, lamp), s.is_on ? on : off) << s.what;
    }
}

// ---- Circle ---------------------------------------------------------------------------------------

// The circle's radius is half the width and its centre (x + r, y + h / 2): a disc filled in the
// state's colour, outlined exactly along its edge, cut to the widget's own area.
TEST_F(led_test, circle_has_radius_half_the_width_and_is_cut_to_the_widget) {
    struct {
        const char* what;
        gui_dim w, h;
    } cases[] = {
        {"30 x 30: radius 15 around (x + 15, y + 15)", 30, 30},
        {"odd width 31: radius 15, last column left", 31, 31},
        {"wider than high: radius 20, top and bottom cut", 40, 20},
        {"higher than wide: radius 10 in the middle", 20, 40},
        {"tiny 2 x 2", 2, 2},
    };
    for (const auto& c : cases) {
        gui_widget_obj* led = create(gui_led_create, X, Y, c.w, c.h);
        gui_led_set_type(led, GUI_LED_TYPE_CIRCLE);
        pass();
        // Integer division decides the odd sizes: a width of 31 gives r = 15, a disc 30 columns
        // wide, so the column at X + 30 stays desktop.
        const int r = c.w / 2, cy = Y + c.h / 2;
        const auto d = disc(X, cy, r);
        int fill = 0, wrong = 0;
        // The scan goes two pixels past the widget on every side, so paint that spills over its
        // edge counts as wrong.
        for (int y = Y - 2; y < Y + c.h + 2; y++) {
            for (int x = X - 2; x < X + c.w + 2; x++) {
                const bool inside = x >= X && x < X + c.w && y >= Y && y < Y + c.h;
                const bool in_disc = inside && d.count({x, y}) > 0;
                // Neighbours are looked up in the whole disc, not in the part cut to the widget,
                // so a cut side gets no border. In the 40 x 20 case the pixel (20, 0) has its
                // upper neighbour in the disc and is expected to be fill.
                const bool edge = in_disc && (!d.count({x - 1, y}) || !d.count({x + 1, y}) || !d.count({x, y - 1}) ||
                                              !d.count({x, y + 1}));
                const gui_color want = !in_disc ? DESK : edge ? OFF_BORDER : OFF;
                const gui_color got = pixel(static_cast<gui_dim>(x), static_cast<gui_dim>(y));
                fill += got == OFF;
                // The counter moves only on a mismatch. The first five are reported one by one,
                // while the total still reaches the check after the loop.
                if (got != want && wrong++ < 5) {
                    ADD_FAILURE() << c.what << ": pixel (" << x - X << ", " << y - Y << ") of the widget is "
                                  << std::hex << got << ", expected " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
        // With radius 1 every pixel of the disc touches the outside, so the 2 x 2 LED is all
        // border and has no fill to find.
        if (r > 1) {
            EXPECT_EQ(pixel(X + r, cy), OFF) << c.what;
            EXPECT_GT(fill, 0) << c.what;
        }
        // The next case uses the same place, so the old LED must be gone and the desktop redrawn,
        // or its remains would count as wrong pixels.
        gui_widget_remove(&led);
        pass();
    }
}

TEST_F(led_test, any_non_zero_type_draws_the_circle_and_type_zero_the_rectangle) {
    gui_widget_obj* led = make(12, 12);
    const std::string rect = shown_picture(X, Y, 12, 12, lamp);
    gui_led_set_type(led, GUI_LED_TYPE_CIRCLE);
    pass();
    const std::string circle = shown_picture(X, Y, 12, 12, lamp);
    // Were the two pictures equal, the comparisons below could not tell which shape was drawn, so
    // the test stops here.
    ASSERT_NE(circle, rect);
    EXPECT_EQ(circle[0], '.') << "the circle leaves the corners to the desktop";

    struct {
        uint32_t type;
        const std::string& picture;
    } cases[] = {{5, circle}, {0x80000000u, circle}, {0, rect}, {0xFFFFFFFFu, circle}, {0, rect}};
    for (const auto& c : cases) {
        settle();
        EXPECT_EQ(gui_led_set_type(led, c.type), 1);
        EXPECT_EQ(rec(led)->type, c.type);
        EXPECT_TRUE(marked(led)) << c.type;
        // The desktop must be marked on every change of type, even from 5 to 0x80000000, where
        // both draw a circle.
        EXPECT_TRUE(marked(desktop)) << c.type << ": the parent repaints the corners";
        pass();
        EXPECT_EQ(shown_picture(X, Y, 12, 12, lamp), c.picture) << c.type;
    }
}

// ---- Colours --------------------------------------------------------------------------------------

TEST_F(led_test, each_colour_index_paints_its_part_of_its_state) {
    constexpr gui_color NEW = 0xFF12AB34;
    struct {
        uint8_t index;
        uint8_t on;
        gui_color fill, border;
    } cases[] = {
        {GUI_LED_COLOR_ON, 1, NEW, ON_BORDER},
        {GUI_LED_COLOR_OFF, 0, NEW, OFF_BORDER},
        {GUI_LED_COLOR_ON_BORDER, 1, ON, NEW},
        {GUI_LED_COLOR_OFF_BORDER, 0, OFF, NEW},
    };
    for (const auto& c : cases) {
        for (uint32_t type : {GUI_LED_TYPE_RECT, GUI_LED_TYPE_CIRCLE}) {
            gui_widget_obj* led = create(gui_led_create, X, Y, 20, 20);
            // The colour is set before the state and the type, so it must survive both of those
            // calls.
            EXPECT_EQ(gui_led_set_color(led, c.index, NEW), 1);
            gui_led_set(led, c.on);
            gui_led_set_type(led, type);
            pass();
            EXPECT_EQ(pixel(X + 10, Y + 10), c.fill) << int(c.index) << " type " << type;
            // The frame's top-left corner, and the circle's leftmost pixel on the centre row.
            EXPECT_EQ(type ? pixel(X, Y + 10) : pixel(X, Y), c.border) << int(c.index) << " type " << type;
            gui_widget_remove(&led);
            pass();
        }
    }
}

TEST_F(led_test, colour_index_past_the_four_is_refused) {
    gui_widget_obj* led = make(6, 5);
    EXPECT_EQ(gui_led_set_color(led, 4, 0xFF12AB34), 0);
    // Without this the pixel could be left over from the first drawing and would say nothing about
    // the colour now stored.
    gui_widget_invalidate(led);
    pass();
    EXPECT_EQ(pixel(X + 2, Y + 2), OFF);
}

// ---- Settings -------------------------------------------------------------------------------------

TEST_F(led_test, settings_without_a_value_or_of_other_numbers_change_nothing) {
    gui_widget_obj* led = make(6, 5);
    // The LED starts on and as a circle, both non-zero, so a setting that wrongly wrote the zero
    // in value would show in the checks at the end.
    gui_led_set(led, 1);
    gui_led_set_type(led, GUI_LED_TYPE_CIRCLE);
    uint32_t value = 0;
    // gui_widget_set_param returns 1 here although nothing changes, so its result does not tell
    // whether the LED used the setting.
    EXPECT_EQ(gui_widget_set_param(led, GUI_LED_PARAM_SET, nullptr, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(led, GUI_LED_PARAM_TYPE, nullptr, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(led, 4, &value, 1, 0), 1);
    EXPECT_EQ(gui_widget_set_param(led, 0, &value, 1, 0), 1);
    EXPECT_EQ(gui_led_is_on(led), 1);
    EXPECT_EQ(rec(led)->type, GUI_LED_TYPE_CIRCLE);
}

TEST_F(led_test, led_ignores_every_other_command) {
    gui_widget_obj* led = make(6, 5);
    gui_cmd_result r;
    for (gui_cmd cmd : {GUI_CMD_PRE_INIT, GUI_CMD_INIT, GUI_CMD_ACTIVE_IN, GUI_CMD_CLICK, GUI_CMD_REMOVE}) {
        // The result is set to 1 again for each command, so a callback that cleared it would be
        // noticed.
        r.u8 = 1;
        EXPECT_EQ(gui_led_callback(led, cmd, nullptr, &r), 0) << int(cmd);
        EXPECT_EQ(r.u8, 1) << int(cmd);
    }
    EXPECT_EQ(gui_led_is_on(led), 0);
}

// ---- Handle checks --------------------------------------------------------------------------------

TEST_F(led_test, led_functions_refuse_other_kinds_and_null) {
    gui_widget_obj* other = probe_create(2, 0, 0, 10, 10, desktop);
    // Both handles go through the same calls: a live widget of another kind, then null.
    for (gui_widget_obj* h : {other, static_cast<gui_widget_obj*>(nullptr)}) {
        gui_cmd_result r;
        r.u8 = 1;
        const std::function<uint8_t()> calls[] = {
            [&] { return gui_led_set(h, 1); },
            [&] { return gui_led_toggle(h); },
            [&] { return gui_led_set_type(h, 1); },
            [&] { return gui_led_is_on(h); },
            [&] { return gui_led_callback(h, GUI_CMD_INIT, nullptr, &r); },
            [&] { return gui_led_set_color(h, 0, 0xFF123456); },
        };
        for (const auto& call : calls) {
            uint8_t got = 1;
            // The comparison demands exactly one report per call, so a function that passed a bad
            // handle on to a second check would fail. Because got starts at 1, the 0 must come
            // from the call itself.
            EXPECT_EQ(param_checks_of([&] { got = call(); }), std::vector<std::string>{"src/widget/gui_led"});
            EXPECT_EQ(got, 0);
        }
    }
}

}  // namespace

namespace {

// A disc leaves its corners unpainted: a change of what lies beneath them shows through.
TEST_F(led_test, the_corners_of_a_circle_show_a_change_of_what_lies_beneath) {
    // The probe fills the same box as the LED and is created first, so it lies beneath and shows
    // at the corners.
    gui_widget_obj* under = probe_create(7, X, Y, 30, 30, desktop);
    probe_scripts[7].color = 0xFF00FF00;
    gui_widget_obj* led = create(gui_led_create, X, Y, 30, 30);
    gui_led_set_type(led, GUI_LED_TYPE_CIRCLE);
    passes(2);
    ASSERT_EQ(pixel(X, Y), 0xFF00FF00u);
    probe_scripts[7].color = 0xFF0000FF;
    // Only the lower widget is invalidated. The corner must take its new colour, while the centre
    // must still show the LED's fill.
    gui_widget_invalidate(under);
    passes(2);
    EXPECT_EQ(pixel(X, Y), 0xFF0000FFu);
    EXPECT_EQ(pixel(X + 15, Y + 15), OFF);
    // The flag is read with no pass in between, so the setter itself has to clear it.
    gui_led_set_type(led, GUI_LED_TYPE_RECT);
    EXPECT_FALSE(led->flags & GUI_WF_SEE_THROUGH);  // the rectangle paints all of the widget
}

}  // namespace
